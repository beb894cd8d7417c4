import { screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { renderAt } from '../../test/render';
import { KeybindSettings } from '../panels/KeybindSettings';
import { SettingsModal } from '../SettingsModal';

const binding = (action: string) => useSettingsStore.getState().keybindings[action];
const row = (name: string) =>
  screen
    .getAllByRole('listitem')
    .find(
      (li) => li.querySelector('.settings-keybind__label')?.textContent === name,
    ) as HTMLElement;
const capture = (name: string) => within(row(name)).getByRole('button');

beforeEach(() => {
  useSettingsStore.getState().resetKeybindings();
  useSettingsStore.setState({ pushToTalkEnabled: false });
  useToastStore.setState({ toasts: [] });
});

describe('KeybindSettings', () => {
  test('a modifier alone keeps capturing; the next key is stored and confirmed', async () => {
    const user = userEvent.setup();
    renderAt(<KeybindSettings />);
    await user.click(capture('Toggle Mute'));
    expect(capture('Toggle Mute').textContent).toBe('Press a key...');
    await user.keyboard('{Shift}');
    expect(capture('Toggle Mute').textContent).toBe('Press a key...');
    await user.keyboard('{Control>}{Shift>}K{/Shift}{/Control}');
    expect(binding('toggleMute')).toBe('Ctrl+Shift+K');
    expect(capture('Toggle Mute').textContent).toBe('Ctrl+Shift+K');
    expect(useToastStore.getState().toasts).toMatchObject([{ message: 'Hotkey set!' }]);
  });

  test('a second click or Escape ends the capture and keeps the binding', async () => {
    const user = userEvent.setup();
    renderAt(<KeybindSettings />);
    await user.click(capture('Search'));
    await user.click(capture('Search'));
    expect(capture('Search').textContent).toBe('Ctrl+K');
    await user.click(capture('Search'));
    await user.keyboard('{Escape}');
    expect(capture('Search').textContent).toBe('Ctrl+K');
    expect(binding('search')).toBe('Ctrl+K');
  });

  test('starting a capture ends the other one, so one key binds one action', async () => {
    const user = userEvent.setup();
    renderAt(<KeybindSettings />);
    await user.click(capture('Toggle Mute'));
    await user.click(capture('Toggle Deafen'));
    expect(capture('Toggle Mute').textContent).toBe('Ctrl+Shift+M');
    await user.keyboard('{F7}');
    expect(binding('toggleDeafen')).toBe('F7');
    expect(binding('toggleMute')).toBe('Ctrl+Shift+M');
  });

  test('the push-to-talk row follows its switch; its binding stays; reset restores the defaults', async () => {
    const user = userEvent.setup();
    useSettingsStore.getState().setKeybinding('pushToTalk', 'F9');
    useSettingsStore.getState().setKeybinding('search', 'F2');
    renderAt(<KeybindSettings />);
    const rows = () => screen.getAllByRole('listitem').map((li) => li.textContent);
    expect(rows().some((r) => r?.includes('Push to Talk'))).toBe(false);
    await user.click(screen.getByRole('switch', { name: 'Push to Talk' }));
    expect(capture('Push to Talk').textContent).toBe('F9');
    await user.click(screen.getByRole('switch', { name: 'Push to Talk' }));
    expect(rows().some((r) => r?.includes('Push to Talk'))).toBe(false);
    expect(binding('pushToTalk')).toBe('F9');

    await user.click(screen.getByRole('button', { name: 'Reset to Defaults' }));
    expect(binding('search')).toBe('Ctrl+K');
    // The default binding is the key's code; its button reads the key.
    await user.click(screen.getByRole('switch', { name: 'Push to Talk' }));
    expect(binding('pushToTalk')).toBe('KeyV');
    expect(capture('Push to Talk').textContent).toBe('V');
    expect(useToastStore.getState().toasts).toMatchObject([
      { message: 'Shortcuts reset to defaults' },
    ]);
    expect(rows().at(-1)).toContain('Escape');
  });
});

test('Escape during a capture keeps the binding and the dialog open', async () => {
  const user = userEvent.setup();
  const onClose = vi.fn();
  renderAt(<SettingsModal onClose={onClose} />);
  await user.click(screen.getByRole('button', { name: 'Keybinds' }));
  await user.click(await screen.findByRole('button', { name: 'Ctrl+Shift+M' }));
  await user.keyboard('{Escape}');
  expect(onClose).not.toHaveBeenCalled();
  expect(binding('toggleMute')).toBe('Ctrl+Shift+M');
  await user.keyboard('{Escape}');
  expect(onClose).toHaveBeenCalledTimes(1);
});
