import { render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, test } from 'vitest';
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

describe('MemberList', () => {
  beforeEach(() => useServerStore.getState().reset());

  const groupNames = () =>
    screen.queryAllByRole('region').map((region) => region.getAttribute('aria-label'));
  const headerCount = () =>
    document.querySelector('.member-list__header .member-list__count')?.textContent;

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
