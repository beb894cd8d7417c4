import { expect, test } from 'vitest';
import type { Message } from '../chat/types';
import { dmAuthor } from './DmMessageRow';

const message = (userId: string, user?: Message['user']) => ({ id: 'm', userId, user }) as Message;

test.each([
  ['an own message: "You", with the own name for the picture', 'me', undefined, ['You', 'Nova']],
  ['another person: their name for both', 'u2', { displayName: 'Mira' }, ['Mira', 'Mira']],
])('%s', (_, userId, user, expected) => {
  const author = dmAuthor(
    message(userId, user as Message['user']),
    undefined,
    { id: 'me', displayName: 'Nova', username: 'nova' },
    'You',
  );
  expect([author.name, author.avatarName]).toEqual(expected);
});
