import { act, render, screen } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { MemoryRouter } from 'react-router-dom';
import { installFakeHost } from '../test/fakeHost';

afterEach(() => {
  vi.useRealTimers();
});

async function renderApp({ host }: { host: boolean }) {
  const fake = host ? installFakeHost() : null;
  vi.resetModules();
  const { App } = await import('./App');
  const { useUpdaterStore } = await import('./updates/useUpdaterStore');
  const checkForUpdate = vi.fn(() => Promise.resolve());
  useUpdaterStore.setState({ checkForUpdate });
  // Timers are faked only once the modules are loaded.
  vi.useFakeTimers();
  const view = render(
    <MemoryRouter initialEntries={['/']}>
      <App />
    </MemoryRouter>,
  );
  return { fake, view, checkForUpdate };
}

test('signed out, the first screen is the sign-in screen with the overlays mounted', async () => {
  await renderApp({ host: false });
  expect(screen.getByRole('heading', { name: 'BRIVAN' })).toBeTruthy();
  expect(document.querySelector('.toast-host')).not.toBeNull();
});

test('inside the host the update check runs 3 s after mount, then every 30 minutes, until unmount', async () => {
  const { view, checkForUpdate } = await renderApp({ host: true });
  act(() => {
    vi.advanceTimersByTime(2999);
  });
  expect(checkForUpdate).toHaveBeenCalledTimes(0);
  act(() => {
    vi.advanceTimersByTime(1);
  });
  expect(checkForUpdate).toHaveBeenCalledTimes(1);
  act(() => {
    vi.advanceTimersByTime(2 * 30 * 60 * 1000);
  });
  expect(checkForUpdate).toHaveBeenCalledTimes(3);
  view.unmount();
  act(() => {
    vi.advanceTimersByTime(60 * 60 * 1000);
  });
  expect(checkForUpdate).toHaveBeenCalledTimes(3);
});

test('in a plain browser no update check is ever made', async () => {
  const { checkForUpdate } = await renderApp({ host: false });
  act(() => {
    vi.advanceTimersByTime(60 * 60 * 1000);
  });
  expect(checkForUpdate).not.toHaveBeenCalled();
});
