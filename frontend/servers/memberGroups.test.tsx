import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { fakeLayout, type FakeLayout } from '../test/fakeLayout';
import { groupMembers, isStreaming, voiceMap } from './memberGroups';
import { MemberList } from './MemberList';
import type { Channel, MemberUser, ServerMember } from './types';
import { useServerStore } from './useServerStore';

const lobby: Channel = { id: 'v1', serverId: 's1', name: 'Lobby', type: 'VOICE', position: 0 };
const member = (userId: string, user: Partial<MemberUser> = {}): ServerMember => ({
  id: `m-${userId}`,
  userId,
  roles: [],
  user: { id: userId, username: userId, status: 'ONLINE', ...user },
});
const ids = (list: ServerMember[]) => list.map((m) => m.userId);

describe('the groups', () => {
  test.each([
    [
      'an offline member still listed in a voice channel is Offline',
      [member('u1', { status: 'OFFLINE' })],
      { v1: ['u1'] },
      { active: [], online: [], offline: ['u1'] },
    ],
    [
      'a member in a voice channel of another server is Online',
      [member('u1')],
      { 'v-elsewhere': ['u1'] },
      { active: [], online: ['u1'], offline: [] },
    ],
    [
      'a member in a voice channel of this server is Active; order is the store order',
      [member('u3'), member('u1'), member('u2', { status: 'IDLE' })],
      { v1: ['u1', 'u3'] },
      { active: ['u3', 'u1'], online: ['u2'], offline: [] },
    ],
    [
      'members without a user record are left out',
      [{ id: 'm-x', userId: 'x', roles: [] }, member('u1')],
      {},
      { active: [], online: ['u1'], offline: [] },
    ],
  ])('%s', (_name, members, participants, expected) => {
    const groups = groupMembers(members, voiceMap(participants, [lobby]));
    expect({
      active: ids(groups.active),
      online: ids(groups.online),
      offline: ids(groups.offline),
    }).toEqual(expected);
  });

  test('a user listed under two channels gets the later one', () => {
    const stage: Channel = { ...lobby, id: 'v2', name: 'Stage', type: 'VIDEO' };
    expect(voiceMap({ v1: ['u1'], v2: ['u1'] }, [lobby, stage]).get('u1')).toBe('Stage');
  });

  test.each([
    ['Canlı yayında', true],
    ['streaming now', true],
    ['Stream', false],
    [null, false],
  ])('details %j mean streaming: %s', (details, expected) => {
    expect(isStreaming(details)).toBe(expected);
  });
});

const groupNames = () =>
  screen.queryAllByRole('region').map((region) => region.getAttribute('aria-label'));
const headerCount = () =>
  document.querySelector('.member-list__header .member-list__count')?.textContent;

describe('MemberList', () => {
  beforeEach(() => useServerStore.getState().reset());

  test('the header counts active and online members; empty groups are not shown', () => {
    useServerStore.setState({
      channels: [lobby],
      voiceChannelParticipants: { v1: ['u1'] },
      members: [
        member('u1', { currentActivity: 'Valorant' }),
        member('u2', { customStatus: 'brb', currentActivity: 'Chess' }),
        member('u3', { status: 'OFFLINE' }),
      ],
    });
    render(<MemberList />);
    expect(headerCount()).toBe('2');
    expect(groupNames()).toEqual(['Active', 'Online', 'Offline']);
    const active = within(screen.getByRole('region', { name: 'Active' }));
    // A fixed English title keeps English capitals whatever the page's language ("ACTİVE" in Turkish).
    expect(active.getByRole('heading').getAttribute('lang')).toBe('en');
    expect(active.getByText('Lobby')).toBeTruthy();
    expect(active.getByText('Valorant')).toBeTruthy();
    const online = within(screen.getByRole('region', { name: 'Online' }));
    expect(online.getByText('Chess')).toBeTruthy();
    expect(online.queryByText('brb')).toBeNull();
  });

  test('a server with only offline members shows 0 and only the Offline group', () => {
    useServerStore.setState({
      members: [member('u1', { status: 'OFFLINE' }), member('u2', { status: 'OFFLINE' })],
    });
    render(<MemberList />);
    expect(headerCount()).toBe('0');
    expect(groupNames()).toEqual(['Offline']);
  });

  test('a newly selected server shows its members loading, not a count of 0, until they answer', () => {
    useServerStore.getState().setActiveServer('s1');
    render(<MemberList />);
    expect(screen.getByRole('status').textContent).toBe('Loading...');
    expect(headerCount()).toBeUndefined();
    act(() => useServerStore.getState().setMembers([member('u1')]));
    expect(screen.queryByRole('status')).toBeNull();
    expect(headerCount()).toBe('1');
  });

  test('a failed member load says so and offers a new try, not "Members 0" with no row', async () => {
    useServerStore.getState().setActiveServer('s1');
    useServerStore.getState().failListLoad('members');
    render(<MemberList />);
    const alert = screen.getByRole('alert');
    expect(alert.textContent).toContain('The members could not be loaded.');
    expect(headerCount()).toBeUndefined();
    expect(screen.queryByRole('status')).toBeNull();

    await userEvent.click(within(alert).getByRole('button', { name: 'Try again' }));
    expect(useServerStore.getState().reloadRequests).toBe(1);
    expect(screen.getByRole('status').textContent).toBe('Loading...');
    expect(screen.queryByRole('alert')).toBeNull();
    act(() => useServerStore.getState().setMembers([member('u1')]));
    expect(headerCount()).toBe('1');
  });

  test('a failed reload under members still held keeps them shown with their count', () => {
    useServerStore.setState({ activeServerId: 's1', members: [member('u1')] });
    useServerStore.getState().failListLoad('members');
    render(<MemberList />);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(headerCount()).toBe('1');
  });

  test('the shown name is the nickname, else the display name, else the user name', () => {
    useServerStore.setState({
      members: [
        { ...member('u1', { displayName: 'Shown' }), nickname: 'Nick' },
        member('u2', { displayName: 'Display' }),
        member('u3'),
      ],
    });
    render(<MemberList />);
    const names = [...document.querySelectorAll('.member-row__name')].map((n) => n.textContent);
    expect(names).toEqual(['Nick', 'Display', 'u3']);
  });
});

describe('a long member list', () => {
  let layout: FakeLayout;
  beforeEach(() => {
    useServerStore.getState().reset();
    layout = fakeLayout({
      isScroller: (el) => el.classList.contains('member-list'),
      viewport: 400,
      rowHeight: 52,
    });
  });
  afterEach(() => layout.restore());

  test('keeps its groups and counts while scrolled, drawing only the rows near the view', async () => {
    const members = Array.from({ length: 1000 }, (_, i) =>
      member(`u${i}`, { status: i % 2 ? 'OFFLINE' : 'ONLINE' }),
    );
    useServerStore.setState({
      channels: [lobby],
      voiceChannelParticipants: { v1: ['u0', 'u2', 'u4'] },
      members,
    });
    render(<MemberList />);
    const list = document.querySelector<HTMLElement>('.member-list')!;
    expect(headerCount()).toBe('500');
    const badge = (name: string) =>
      within(screen.getByRole('region', { name })).getByText(/^\d+$/).textContent;
    expect([badge('Active'), badge('Online'), badge('Offline')]).toEqual(['3', '497', '500']);
    expect(document.querySelectorAll('.member-row').length).toBeLessThan(100);

    // Rows of 52 px: the Offline group starts 500 rows down; its 201st row is u401.
    act(() => layout.scrollTo(list, 500 * 52 + 200 * 52 - 100));
    const offline = within(screen.getByRole('region', { name: 'Offline' }));
    await waitFor(() => expect(offline.queryByText('u401')).toBeTruthy());
    expect(headerCount()).toBe('500');
    expect([badge('Active'), badge('Online'), badge('Offline')]).toEqual(['3', '497', '500']);
    // Every drawn row of the Offline group is an offline member, at its place in the group.
    const rows = offline.getAllByRole('listitem');
    expect(rows.length).toBeLessThan(60);
    for (const row of rows) {
      const id = row.querySelector('[data-user-id]')!.getAttribute('data-user-id')!;
      const n = Number(id.slice(1));
      expect(n % 2).toBe(1);
      expect(row.getAttribute('aria-posinset')).toBe(String((n + 1) / 2));
      expect(row.getAttribute('aria-setsize')).toBe('500');
    }
    expect(offline.queryByText('u1')).toBeNull();
  });
});
