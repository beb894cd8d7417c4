import { render, renderHook } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, expect, test } from 'vitest';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { useUiStore } from '../layout/useUiStore';
import { useGlobalHotkeys } from './useGlobalHotkeys';

beforeEach(() => {
  useUiStore.setState({ activeModal: null });
  useVoiceStore.setState({ isMuted: false, isDeafened: false });
});

test('the bindings act outside text fields', async () => {
  const user = userEvent.setup();
  renderHook(() => useGlobalHotkeys());
  await user.keyboard('{Control>}k{/Control}');
  expect(useUiStore.getState().activeModal).toBe('search');
  await user.keyboard('{Control>}k{/Control}');
  expect(useUiStore.getState().activeModal).toBeNull();
  await user.keyboard('{Control>}{Shift>}M{/Shift}{/Control}');
  await user.keyboard('{Control>}{Shift>}D{/Shift}{/Control}');
  expect(useVoiceStore.getState()).toMatchObject({ isMuted: true, isDeafened: true });
});

test('inside a text field only Escape counts, and it still closes the modal id', async () => {
  const user = userEvent.setup();
  renderHook(() => useGlobalHotkeys());
  const { getByRole } = render(<textarea aria-label="composer" />);
  await user.click(getByRole('textbox'));
  await user.keyboard('{Control>}{Shift>}M{/Shift}{/Control}');
  await user.keyboard('{Control>}k{/Control}');
  expect(useVoiceStore.getState().isMuted).toBe(false);
  expect(useUiStore.getState().activeModal).toBeNull();
  useUiStore.setState({ activeModal: 'search' });
  await user.keyboard('{Escape}');
  expect(useUiStore.getState().activeModal).toBeNull();
});
