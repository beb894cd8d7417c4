import type { SessionUser } from './types';

/** The signed-in user of the tests that need one: id "u-me". */
export const me: SessionUser = {
  id: 'u-me',
  email: 'me@brivan.test',
  username: 'me',
  displayName: 'Me',
  avatarUrl: null,
};
