import { screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { useServerStore } from '../../servers/useServerStore';
import type { ServerMember } from '../../servers/types';
import { useAuthStore } from '../../session/useAuthStore';
import type { User } from '../../session/types';
import { fakeApi } from '../../session/testAdapter';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { useSubscriptionStore } from '../../shop/useSubscriptionStore';
import { renderAt } from '../../test/render';
import { ProfilePage } from '../ProfilePage';

const ME = {
  id: 'u-me',
  email: 'me@x.io',
  username: 'mehmet',
  displayName: 'Mehmet',
  avatarUrl: null,
  bio: null,
  bannerColor: null,
  status: 'OFFLINE',
} as unknown as User;

let server: ReturnType<typeof fakeApi>;
const patches = () => server.seen.filter((r) => r.method === 'PATCH').map((r) => r.body);
const toasts = () => useToastStore.getState().toasts.map((t) => t.message);

function openEditor(
  plan = 'FREE',
  patchAnswer: { status: number; data?: unknown } = { status: 200, data: ME },
) {
  server = fakeApi((r) => {
    if (r.path === '/subscription/me')
      return { status: 200, data: { plan, expiresAt: null, cancelAtPeriodEnd: false } };
    if (r.path === '/auth/me') return { status: 200, data: useAuthStore.getState().user };
    if (r.path === '/users/u-me' && r.method === 'GET')
      return { status: 200, data: { ...ME, createdAt: '2024-01-02T00:00:00Z' } };
    if (r.path === '/users/u-me' && r.method === 'PATCH') return patchAnswer;
    if (r.path === '/storage/upload')
      return {
        status: 200,
        data: {
          url: '/storage/uploads/new.png',
          originalName: 'a',
          size: 1,
          mimeType: 'image/png',
        },
      };
    return { status: 404 };
  });
  renderAt(<ProfilePage />, '/profile');
}

beforeEach(() => {
  useAuthStore.setState({ user: { ...ME } });
  useToastStore.setState({ toasts: [] });
  useSubscriptionStore.getState().reset();
  URL.createObjectURL = () => 'blob:local';
  URL.revokeObjectURL = () => {};
});
afterEach(() => server.restore());

const field = (label: RegExp) => screen.getByLabelText(label);
const saveButton = () => screen.getByRole('button', { name: 'Save' });

describe('the profile editor', () => {
  it.each([
    ['ab', 'refused'],
    ['a-b', 'refused'],
    ['a_b', 'saved'],
  ])('the user name %s is %s', async (name, outcome) => {
    openEditor();
    const input = field(/^Username/);
    await userEvent.clear(input);
    await userEvent.type(input, name);
    await userEvent.click(saveButton());
    if (outcome === 'refused') {
      expect(await screen.findByRole('alert')).toHaveProperty(
        'textContent',
        '3-32 characters, letters, numbers and _ only',
      );
      expect(patches()).toEqual([]);
    } else {
      await waitFor(() => expect(patches()).toEqual([{ username: 'a_b' }]));
    }
  });

  it('puts a server message about the user name under that field', async () => {
    openEditor('FREE', { status: 409, data: { message: 'This username is already taken' } });
    await userEvent.type(field(/^Username/), 'x');
    await userEvent.click(saveButton());
    expect((await screen.findByRole('alert')).textContent).toBe('This username is already taken');
  });

  it.each([
    ['123456', '', 'a value without # is not taken'],
    ['#1234567', '#123456', 'a seventh digit is not taken'],
    ['#12', '#12', 'two digits can be typed'],
  ])('banner colour: typing %s leaves %s (%s)', async (typed, shown) => {
    openEditor();
    const input = screen.getByPlaceholderText('#5B4EFA');
    await userEvent.type(input, typed);
    expect((input as HTMLInputElement).value).toBe(shown);
  });

  it('saves a banner colour only with 3 or 6 digits', async () => {
    openEditor();
    const input = screen.getByPlaceholderText('#5B4EFA');
    await userEvent.type(input, '#12');
    await userEvent.click(saveButton());
    expect(await screen.findByText('Use # followed by 3 or 6 hexadecimal digits')).toBeTruthy();
    expect(patches()).toEqual([]);
    await userEvent.type(input, '3');
    await userEvent.click(saveButton());
    await waitFor(() => expect(patches()).toEqual([{ bannerColor: '#123' }]));
  });

  it('saves the avatar at once and stays clean; the member list shows it', async () => {
    useServerStore.setState({
      members: [
        { id: 'm1', userId: 'u-me', user: { id: 'u-me', username: 'me', avatarUrl: '/old.png' } },
      ] as ServerMember[],
    });
    openEditor();
    const png = new File(['x'], 'a.png', { type: 'image/png' });
    await userEvent.upload(screen.getByTestId('avatar-input'), png);
    await waitFor(() => expect(patches()).toEqual([{ avatarUrl: '/storage/uploads/new.png' }]));
    expect(toasts()).toContain('Avatar updated!');
    expect(saveButton()).toHaveProperty('disabled', true);
    expect(useServerStore.getState().members[0]?.user?.avatarUrl).toBe('/storage/uploads/new.png');
  });

  it.each([
    ['FREE', 'image/gif', 'Orbels or higher subscription is required for animated avatars'],
    ['ORBELS', 'image/gif', 'Avatar updated!'],
    ['ORBELS', 'image/webp', 'Invalid file type. Use JPG, PNG, WebP or GIF.'],
  ])('on %s a %s avatar shows "%s"', async (plan, type, message) => {
    openEditor(plan);
    await waitFor(() => expect(useSubscriptionStore.getState().loading).toBe(false));
    const file = new File(['x'], 'a', { type });
    await userEvent.upload(screen.getByTestId('avatar-input'), file, { applyAccept: false });
    await waitFor(() => expect(toasts()).toContain(message));
  });

  it('shows an invisible user as offline', async () => {
    openEditor();
    expect((await screen.findAllByText('Offline')).length).toBeGreaterThan(0);
    expect(screen.queryByText('Invisible')).toBeNull();
  });
});
