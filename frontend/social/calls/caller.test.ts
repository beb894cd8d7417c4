import { expect, test } from 'vitest';
import { callerOf } from './caller';

const me = { userId: 'u-demo', username: 'demo', displayName: 'Demo' };
const channel = {
  id: 'dm-1',
  members: [
    me,
    { userId: 'u-mira', username: 'mira', displayName: null, avatarUrl: '/avatars/mira.png' },
  ],
};

test.each([
  ['the friend’s display name', { username: 'mira', displayName: 'Mira K.' }, channel, 'Mira K.'],
  ['the friend’s user name', { username: 'mira', displayName: '' }, channel, 'mira'],
  ['the DM’s other member', undefined, channel, 'mira'],
  ['Unknown without a DM', undefined, undefined, 'Unknown'],
  ['Unknown when the user is alone', undefined, { id: 'dm-1', members: [me] }, 'Unknown'],
])('%s', (_name, friend, dm, name) => {
  expect(callerOf(friend, dm, 'u-demo').name).toBe(name);
});

test('in a group the member who calls is named, not the first other member', () => {
  const group = {
    ...channel,
    members: [...channel.members, { userId: 'u-kai', username: 'kai', displayName: 'Kai' }],
  };
  expect(callerOf(undefined, group, 'u-demo', 'u-kai').name).toBe('Kai');
});

test('the member’s avatar comes along; a friend’s decoration too', () => {
  expect(callerOf(undefined, channel, 'u-demo').avatarUrl).toBe('/avatars/mira.png');
  const decoration = { id: 'i-1', type: 'AVATAR_DECORATION' } as never;
  expect(
    callerOf({ username: 'mira', activeAvatarDecoration: decoration }, channel, 'u-demo')
      .decoration,
  ).toBe(decoration);
});
