import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { createRef } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { useAuthStore } from '../../session/useAuthStore';
import { fakeApi } from '../../session/testAdapter';
import { OwnProfilePopover } from '../OwnProfilePopover';
import { signInAsMe } from '../profileFixtures';

let server: ReturnType<typeof fakeApi>;
beforeEach(() => {
  signInAsMe({ status: 'OFFLINE', customStatus: 'ranked' });
  server = fakeApi(() => ({ status: 200, data: {} }));
  render(
    <MemoryRouter>
      <OwnProfilePopover anchorRef={createRef()} onClose={() => {}} />
    </MemoryRouter>,
  );
});
afterEach(() => server.restore());
const bodies = (path: string) => server.seen.filter((r) => r.path === path).map((r) => r.body);

describe('the own profile card', () => {
  it('offers "Invisible" for the offline status and saves a new status', async () => {
    expect(screen.getByRole('button', { name: 'Invisible' }).getAttribute('aria-pressed')).toBe(
      'true',
    );
    await userEvent.click(screen.getByRole('button', { name: 'Do Not Disturb' }));
    await waitFor(() => expect(useAuthStore.getState().user?.status).toBe('DO_NOT_DISTURB'));
    expect(bodies('/users/u-me')).toEqual([{ status: 'DO_NOT_DISTURB' }]);
  });

  it.each([
    ['  going ranked  ', 'going ranked'],
    ['     ', null],
  ])('saves the custom status %j as %j', async (typed, saved) => {
    await userEvent.click(screen.getByRole('button', { name: 'Set Status' }));
    const input = screen.getByRole('textbox', { name: 'Set Status' });
    await userEvent.clear(input);
    await userEvent.type(input, `${typed}{Enter}`);
    await waitFor(() => expect(bodies('/users/me/status')).toEqual([{ customStatus: saved }]));
    expect(useAuthStore.getState().user?.customStatus).toBe(saved);
  });
});
