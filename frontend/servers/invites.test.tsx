import { act, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, test } from 'vitest';
import { useMessageStore } from '../chat/useMessageStore';
import { fakeApiPerTest } from '../session/testAdapter';
import { settings } from '../shell/config';
import { useToastStore } from '../shell/feedback/useToastStore';
import { renderAt, renderRoutes } from '../test/render';
import { CreateServerModal } from './CreateServerModal';
import { InviteCard } from './InviteCard';
import { InviteModal } from './InviteModal';
import type { Server } from './types';
import { useServerStore } from './useServerStore';

const lounge: Server = {
  id: 's-lounge',
  name: 'Brivan Lounge',
  description: 'Find a team',
  ownerId: 'u-mira',
  memberCount: 4,
  createdAt: '',
};
const info = (valid = true) => ({
  valid,
  code: 'JOINME123',
  server: {
    id: lounge.id,
    name: lounge.name,
    description: lounge.description,
    iconUrl: null,
    memberCount: 4,
  },
});

const api = fakeApiPerTest(() => ({ status: 404, data: { message: 'Invite not found' } }));
const toasts = () => useToastStore.getState().toasts.map((t) => t.message);

beforeEach(() => {
  useServerStore.getState().reset();
  useToastStore.setState({ toasts: [] });
});

describe('the join form', () => {
  const openJoin = async () => {
    const user = userEvent.setup();
    renderAt(<CreateServerModal open onClose={() => {}} />);
    await user.click(screen.getByRole('tab', { name: 'Join Server' }));
    const field = screen.getByLabelText('Invite Code or Link');
    const lookUp = async (text: string) => {
      await user.clear(field);
      await user.type(field, text);
      await user.click(screen.getByRole('button', { name: 'Look Up' }));
    };
    return { user, lookUp };
  };

  test.each(['..', 'a/b', '../servers/X/leave?', '.'])(
    '%j shows "Invalid invite code" without a request',
    async (text) => {
      const { lookUp } = await openJoin();
      await lookUp(text);
      expect(screen.getByRole('alert').textContent).toBe('Invalid invite code');
      expect(api.paths()).toEqual([]);
    },
  );

  test('a full link looks up its code; the preview joins and the server is added unselected', async () => {
    api.answer((r) =>
      r.method === 'GET' ? { status: 200, data: info() } : { status: 200, data: lounge },
    );
    const { user, lookUp } = await openJoin();
    await lookUp(`  ${settings.inviteUrl.replace(/\/+$/, '')}/JOINME123  `);
    const preview = await screen.findByRole('region', { name: 'Brivan Lounge' });
    expect(within(preview).getByText('4 members')).toBeTruthy();
    await user.click(within(preview).getByRole('button', { name: 'Join Server' }));
    await act(async () => {});
    expect(api.paths()).toEqual(['GET /invites/JOINME123', 'POST /invites/JOINME123/join']);
    expect(useServerStore.getState()).toMatchObject({ servers: [lounge], activeServerId: null });
    expect(toasts()).toEqual(['Joined Brivan Lounge!']);
  });

  test('three letters are looked up unchanged and the answer decides', async () => {
    const { lookUp } = await openJoin();
    await lookUp('abc');
    expect(api.paths()).toEqual(['GET /invites/abc']);
    expect((await screen.findByRole('alert')).textContent).toBe('Invalid invite code');
  });

  test.each([
    ['Invite has expired', 'This invite has expired'],
    ['Invite has reached maximum uses', 'This invite has reached its maximum uses'],
    ['Invite not found', 'Invalid invite code'],
  ])('a look-up refused with %j reads %j', async (message, text) => {
    api.answer(() => ({ status: 410, data: { message } }));
    const { lookUp } = await openJoin();
    await lookUp('OLDCODE1');
    expect((await screen.findByRole('alert')).textContent).toBe(text);
  });

  test('an invite that no longer works is not offered for joining', async () => {
    api.answer(() => ({ status: 200, data: info(false) }));
    const { lookUp } = await openJoin();
    await lookUp('FULLUP01');
    expect((await screen.findByRole('alert')).textContent).toBe('Invite expired or invalid');
    expect(screen.queryByRole('button', { name: 'Join Server' })).toBeNull();
  });

  test.each([
    ['Already a member', 'Already a member'],
    ['You are banned from this server', 'You are banned from this server'],
    ['Invite has reached maximum uses', 'Failed to join server'],
  ])('a join refused with %j reads %j and adds nothing', async (message, text) => {
    api.answer((r) =>
      r.method === 'GET' ? { status: 200, data: info() } : { status: 409, data: { message } },
    );
    const { user, lookUp } = await openJoin();
    await lookUp('JOINME123');
    await user.click(await screen.findByRole('button', { name: 'Join Server' }));
    expect((await screen.findByRole('alert')).textContent).toBe(text);
    expect(useServerStore.getState().servers).toEqual([]);
  });

  test('a blank name is refused before any request', async () => {
    const user = userEvent.setup();
    renderAt(<CreateServerModal open onClose={() => {}} />);
    await user.click(screen.getByRole('button', { name: 'Create' }));
    expect(screen.getByRole('alert').textContent).toBe('Server name is required');
    expect(api.paths()).toEqual([]);
  });
});

describe('the invite card', () => {
  const renderCard = () =>
    renderRoutes([{ path: '*', element: <InviteCard code="JOINME123" /> }], ['/']);

  test('a server the user has shows "Go to Server", which selects it', async () => {
    api.answer(() => ({ status: 200, data: info() }));
    useServerStore.setState({ servers: [lounge] });
    useMessageStore.setState({ activeDmChannelId: 'dm1' });
    const user = userEvent.setup();
    const { router } = renderCard();
    await user.click(await screen.findByRole('button', { name: 'Go to Server' }));
    expect(useServerStore.getState().activeServerId).toBe('s-lounge');
    expect(useMessageStore.getState().activeDmChannelId).toBeNull();
    expect(router.state.location.pathname).toBe('/channels/s-lounge');
  });

  test('joining adds and selects the server; a refused join turns the card invalid', async () => {
    let joins = 0;
    api.answer((r) => {
      if (r.method === 'GET') return { status: 200, data: info() };
      joins += 1;
      return joins === 1 ? { status: 200, data: lounge } : { status: 410, data: { message: 'x' } };
    });
    const user = userEvent.setup();
    renderCard();
    await user.click(await screen.findByRole('button', { name: 'Join' }));
    await act(async () => {});
    expect(useServerStore.getState()).toMatchObject({
      servers: [lounge],
      activeServerId: 's-lounge',
    });

    useServerStore.getState().reset();
    await user.click(await screen.findByRole('button', { name: 'Join' }));
    expect(await screen.findByText('Invite expired or invalid')).toBeTruthy();
  });

  test('an invite that no longer works shows the invalid card', async () => {
    api.answer(() => ({ status: 200, data: info(false) }));
    renderCard();
    expect(await screen.findByText('Invite expired or invalid')).toBeTruthy();
  });
});

describe('the invite dialog', () => {
  const friends = [
    { friend: { id: 'f1', username: 'kestrel', displayName: 'Kes', status: 'ONLINE' } },
    { friend: { id: 'f2', username: 'osprey', displayName: null, status: 'OFFLINE' } },
    { friend: { id: 'f3', username: 'member', displayName: null } },
  ];

  function dialogApi() {
    let invite = 0;
    api.answer((r) => {
      if (r.path === '/friends') return { status: 200, data: friends };
      if (r.path.endsWith('/members'))
        return { status: 200, data: [{ id: 'm3', userId: 'f3', roles: [] }] };
      if (r.path.endsWith('/invites')) {
        invite += 1;
        return { status: 201, data: { code: `CODE00${invite}` } };
      }
      if (r.path === '/dm')
        return {
          status: 200,
          data: { id: `dm-${(r.body as { targetUserId: string }).targetUserId}`, members: [] },
        };
      return { status: 201, data: { id: 'msg', content: '' } };
    });
  }
  const sent = () =>
    api.seen
      .filter((r) => r.path.endsWith('/messages'))
      .map((r) => [r.path, (r.body as { content: string }).content]);

  test('two friends without a made link get two separate 24-hour invites; members are marked', async () => {
    dialogApi();
    const user = userEvent.setup();
    renderAt(<InviteModal open onClose={() => {}} serverId="s1" serverName="Squad" />);
    const rows = await screen.findAllByRole('listitem');
    expect(within(rows[2]!).getByText('Already a member')).toBeTruthy();
    await user.click(within(rows[0]!).getByRole('button', { name: 'Invite' }));
    await user.click(within(rows[1]!).getByRole('button', { name: 'Invite' }));
    await act(async () => {});
    const base = settings.inviteUrl.replace(/\/+$/, '');
    expect(sent()).toEqual([
      ['/dm/dm-f1/messages', `Invited you to a server: Squad\n${base}/CODE001`],
      ['/dm/dm-f2/messages', `Invited you to a server: Squad\n${base}/CODE002`],
    ]);
    expect(api.seen.filter((r) => r.path.endsWith('/invites')).map((r) => r.body)).toEqual([
      { expiresIn: '24h' },
      { expiresIn: '24h' },
    ]);
    expect(toasts()).toEqual(['Invite sent to Kes', 'Invite sent to osprey']);
  });

  test('a made link is shared with the friends; the search filters by name', async () => {
    dialogApi();
    const user = userEvent.setup();
    renderAt(<InviteModal open onClose={() => {}} serverId="s1" serverName="Squad" />);
    await user.selectOptions(screen.getByLabelText('Max Uses'), '1');
    await user.selectOptions(screen.getByLabelText('Expire After'), '7d');
    await user.click(screen.getByRole('button', { name: 'Create Invite Link' }));
    const link = await screen.findByRole<HTMLInputElement>('textbox', {
      name: 'Create Invite Link',
    });
    expect(link.value).toMatch(/\/invite\/CODE001$/);
    await user.type(screen.getByRole('searchbox'), 'KES');
    const rows = screen.getAllByRole('listitem');
    expect(rows).toHaveLength(1);
    await user.click(within(rows[0]!).getByRole('button', { name: 'Invite' }));
    await act(async () => {});
    expect(sent()).toEqual([
      ['/dm/dm-f1/messages', `Invited you to a server: Squad\n${link.value}`],
    ]);
    expect(api.seen.filter((r) => r.path.endsWith('/invites')).map((r) => r.body)).toEqual([
      { expiresIn: '7d', maxUses: 1 },
    ]);
  });

  test('a failed send says so', async () => {
    api.answer((r) => (r.path === '/friends' ? { status: 200, data: friends } : { status: 500 }));
    const user = userEvent.setup();
    renderAt(<InviteModal open onClose={() => {}} serverId="s1" serverName="Squad" />);
    const rows = await screen.findAllByRole('listitem');
    await user.click(within(rows[0]!).getByRole('button', { name: 'Invite' }));
    await act(async () => {});
    expect(toasts()).toEqual(['Failed to send invite']);
  });
});
