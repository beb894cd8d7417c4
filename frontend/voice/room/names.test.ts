import { expect, test } from 'vitest';
import { roomName, unnamedParticipants } from './names';

test.each([
  ['its room name', { name: 'Zed', identity: 'u-zed-from-elsewhere' }, 'Zed'],
  ['without one, its identity’s start', { name: '', identity: 'u-zed-from-elsewhere' }, 'u-zed-fr'],
])('a participant is shown by %s', (_name, participant, shown) => {
  expect(roomName(participant)).toBe(shown);
});

test('participants nothing names yet (another channel’s, in a merged room) are named by the room', () => {
  const room = [
    { name: 'Demo', identity: 'u-demo' },
    { name: 'Zed', identity: 'u-zed' },
    { name: '', identity: 'u-nameless-one' },
  ];
  const known = { 'u-demo': { name: 'Demo (member)', avatarUrl: '/a.png' } };
  expect(unnamedParticipants(room, known)).toEqual([
    { userId: 'u-zed', name: 'Zed' },
    { userId: 'u-nameless-one', name: 'u-namele' },
  ]);
});
