import { act, fireEvent, render, renderHook } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, test } from 'vitest';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { useSettingsStore } from '../preferences/useSettingsStore';
import { releasesKeybinding, usePushToTalk } from './usePushToTalk';

const muted = () => useVoiceStore.getState().isMuted;

beforeEach(() => {
  useVoiceStore.setState({ isConnected: true, isMuted: false, isDeafened: false });
  useSettingsStore.setState({ pushToTalkEnabled: true });
  useSettingsStore.getState().resetKeybindings();
});

describe('push to talk in a voice room', () => {
  test('mutes at once and opens the microphone only while the binding is held', async () => {
    const user = userEvent.setup();
    renderHook(() => usePushToTalk());
    expect(muted()).toBe(true);
    await user.keyboard('{KeyV>}');
    expect(muted()).toBe(false);
    await user.keyboard('{/KeyV}');
    expect(muted()).toBe(true);
  });

  test('losing the window, or letting go of a modifier first, mutes again', async () => {
    const user = userEvent.setup();
    useSettingsStore.getState().setKeybinding('pushToTalk', 'Ctrl+B');
    renderHook(() => usePushToTalk());
    await user.keyboard('{Control>}{b>}');
    expect(muted()).toBe(false);
    act(() => {
      window.dispatchEvent(new Event('blur'));
    });
    expect(muted()).toBe(true);
    await user.keyboard('{/b}{/Control}{Control>}{b>}');
    expect(muted()).toBe(false);
    await user.keyboard('{/Control}');
    expect(muted()).toBe(true);
  });

  test('a press inside a text field opens nothing', async () => {
    const user = userEvent.setup();
    renderHook(() => usePushToTalk());
    const { getByRole } = render(<input aria-label="message" />);
    await user.click(getByRole('textbox'));
    await user.keyboard('{KeyV>}');
    expect(muted()).toBe(true);
  });

  test('unmuting by other means is taken back while the binding is not held', () => {
    renderHook(() => usePushToTalk());
    act(() => useVoiceStore.getState().toggleMute());
    expect(muted()).toBe(true);
  });

  test('switching it off while held mutes; outside a room nothing is touched', () => {
    const view = renderHook(() => usePushToTalk());
    fireEvent.keyDown(window, { key: 'v', code: 'KeyV' });
    expect(muted()).toBe(false);
    act(() => useSettingsStore.getState().setPushToTalkEnabled(false));
    expect(muted()).toBe(true);
    view.unmount();

    useVoiceStore.setState({ isConnected: false, isMuted: false });
    useSettingsStore.setState({ pushToTalkEnabled: true });
    renderHook(() => usePushToTalk());
    expect(muted()).toBe(false);
  });
});

test.each([
  ['KeyV', { key: 'v', code: 'KeyV' }, true],
  ['Ctrl+B', { key: 'b', code: 'KeyB' }, true],
  ['Ctrl+B', { key: 'Control', code: 'ControlLeft' }, true],
  ['Ctrl+B', { key: 'Meta', code: 'MetaLeft' }, true],
  ['Ctrl+B', { key: 'Shift', code: 'ShiftLeft' }, false],
  ['Shift+Equal', { key: '+', code: 'Equal' }, true],
  ['KeyV', { key: 'x', code: 'KeyX' }, false],
])('letting go of %j → %j releases it: %s', (binding, event, expected) => {
  expect(releasesKeybinding(event, binding)).toBe(expected);
});
