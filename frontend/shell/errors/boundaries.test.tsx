import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { renderAt } from '../../test/render';
import { AppFailed } from './AppFailed';
import { ErrorBoundary } from './ErrorBoundary';

// A region that throws while `broken` holds; the thrown text carries a token.
const broken = vi.hoisted(() => ({ rail: false, content: false }));
const SECRET = 'Bearer eyJ-secret-token';

vi.mock('../../servers/ServerRail', () => ({
  ServerRail: () => {
    if (broken.rail) throw new Error(`rail failed with ${SECRET}`);
    return <nav aria-label="Servers">rail</nav>;
  },
}));
vi.mock('../../social/HomeDashboard', () => ({
  HomeDashboard: () => {
    if (broken.content) throw new Error(`home failed with ${SECRET}`);
    return <section aria-label="Home">home</section>;
  },
}));

const { MainLayout } = await import('../layout/MainLayout');

beforeEach(() => {
  broken.rail = false;
  broken.content = false;
  // React reports each caught render error on the console; the tests expect them.
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

const notShown = () => expect(document.body.textContent).not.toContain('secret-token');

describe('the main layout', () => {
  test('a region that throws shows a short text alone; the rest stays usable', async () => {
    broken.rail = true;
    renderAt(<MainLayout />, '/');

    const alert = screen.getByRole('alert');
    expect(alert.textContent).toContain('This part of the window could not be shown.');
    notShown();
    expect(await screen.findByRole('region', { name: 'Home' })).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: 'Notifications' }));
    expect(screen.getByRole('dialog', { name: 'Notifications' })).toBeTruthy();
    expect(screen.getByText('No notifications')).toBeTruthy();

    broken.rail = false;
    await userEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByRole('navigation', { name: 'Servers' })).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  test('the content region comes back by itself on another route', async () => {
    broken.content = true;
    const { router } = renderAt(<MainLayout />, '/');
    expect((await screen.findByRole('alert')).textContent).toContain('could not be shown');
    expect(screen.getByRole('navigation', { name: 'Servers' })).toBeTruthy();

    broken.content = false;
    await act(() => router.navigate('/channels'));
    expect(await screen.findByRole('region', { name: 'Home' })).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

test('the root fallback offers a reload and shows nothing of the error', () => {
  function Broken(): never {
    throw new Error(`boot failed with ${SECRET}`);
  }
  render(
    <ErrorBoundary fallback={() => <AppFailed />}>
      <Broken />
    </ErrorBoundary>,
  );
  expect(screen.getByRole('alert').textContent).toContain('Brivan ran into a problem');
  expect(screen.getByRole('button', { name: 'Reload' })).toBeTruthy();
  notShown();
});
