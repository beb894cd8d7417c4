// Records the servers' unit tests share.
import { useAuthStore } from '../session/useAuthStore';
import type { Channel, Server } from './types';

/** The server the tests open: "s1", owned by the user "owner". */
export const nightOwls: Server = {
  id: 's1',
  name: 'Night Owls',
  ownerId: 'owner',
  memberCount: 1,
  createdAt: '',
};

/** The same server as its settings show it: a description, two members, a creation date. */
export const nightOwlsInFull: Server = {
  ...nightOwls,
  description: 'Late games',
  memberCount: 2,
  createdAt: '2024-03-05T10:00:00.000Z',
};

/** A channel of Night Owls, a text channel at position 0 named as its id unless told. */
export const testChannel = (id: string, extra: Partial<Channel> = {}): Channel => ({
  id,
  serverId: 's1',
  name: id,
  type: 'TEXT',
  position: 0,
  ...extra,
});

/** Signs in the user whose id and username are `id`. */
export const signInAs = (id: string) =>
  useAuthStore.setState({
    user: { id, email: '', username: id, displayName: null, avatarUrl: null },
  });
