import { act, fireEvent, screen } from '@testing-library/react';
import { beforeEach, expect, test, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { renderAt } from '../../test/render';

async function renderTitleBar(handlers: Record<string, (args: unknown) => unknown> = {}) {
  const fake = installFakeHost({
    get_platform: () => 'windows',
    'plugin:window|is_maximized': () => false,
    ...handlers,
  });
  vi.resetModules();
  const { TitleBar } = await import('./TitleBar');
  const { useWindowModeStore } = await import('../host/useWindowModeStore');
  renderAt(<TitleBar />);
  await act(() => Promise.resolve());
  fake.calls.splice(0);
  return { fake, mode: () => useWindowModeStore.getState().mode };
}

const settle = () => act(() => new Promise((r) => setTimeout(r, 0)));

beforeEach(() => {
  delete window.__BRIVAN_IPC__;
});

test('a host reporting macos shows no window buttons', async () => {
  await renderTitleBar({ get_platform: () => 'macos' });
  expect(screen.queryByRole('button', { name: 'Close' })).toBeNull();
  expect(screen.getByText('Brivan')).toBeTruthy();
});

test('maximise and restore switch the mode, the symbol and the label', async () => {
  let maximized = false;
  const { fake, mode } = await renderTitleBar({ 'plugin:window|is_maximized': () => maximized });
  fireEvent.click(screen.getByRole('button', { name: 'Maximize' }));
  await settle();
  expect(fake.commands()).toEqual(['plugin:window|is_maximized', 'plugin:window|maximize']);
  expect(mode()).toBe('full');
  maximized = true;
  fake.calls.splice(0);
  fireEvent.click(screen.getByRole('button', { name: 'Restore' }));
  await settle();
  expect(fake.calls.map((c) => [c.cmd, c.args])).toEqual([
    ['plugin:window|is_maximized', undefined],
    ['set_window_mode', { mode: 'medium' }],
  ]);
  expect(mode()).toBe('medium');
  expect(screen.getByRole('button', { name: 'Maximize' })).toBeTruthy();
});

test('pressing the bar of a maximised window restores the medium mode before dragging', async () => {
  const { fake } = await renderTitleBar({ 'plugin:window|is_maximized': () => true });
  fireEvent.mouseDown(screen.getByText('Brivan'), { button: 0 });
  await settle();
  expect(fake.commands()).toEqual([
    'plugin:window|is_maximized',
    'set_window_mode',
    'plugin:window|start_dragging',
  ]);
});

test('close asks the host to close the window, and buttons never start a drag', async () => {
  const { fake } = await renderTitleBar();
  const close = screen.getByRole('button', { name: 'Close' });
  fireEvent.mouseDown(close, { button: 0 });
  fireEvent.click(close);
  await settle();
  expect(fake.commands()).toEqual(['plugin:window|close']);
});

test('the maximise button follows the state the host reports, whoever changed it', async () => {
  const { fake } = await renderTitleBar();
  for (const [payload, label] of [
    [{ maximized: true }, 'Restore'],
    [{ maximized: 'yes' }, 'Restore'],
    [null, 'Restore'],
    [{ maximized: false }, 'Maximize'],
  ] as const) {
    act(() => fake.emit('window-state-changed', payload));
    expect(screen.getByRole('button', { name: label })).toBeTruthy();
  }
});

test('in a plain browser the buttons show and nothing reaches a bridge', async () => {
  vi.resetModules();
  const { TitleBar } = await import('./TitleBar');
  // A bridge that turns up after start-up is still not the host.
  const fake = installFakeHost();
  renderAt(<TitleBar />);
  for (const name of ['Minimize', 'Maximize', 'Close'])
    fireEvent.click(screen.getByRole('button', { name }));
  fireEvent.mouseDown(screen.getByText('Brivan'), { button: 0 });
  await settle();
  expect(fake.calls).toEqual([]);
});
