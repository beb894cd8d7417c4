// Records the profile's unit tests share.
import type { User } from '../session/types';
import { useAuthStore } from '../session/useAuthStore';

/** Signs in "me" (u-me, me@x.io), with any further fields. */
export const signInAsMe = (fields: Partial<User> = {}) =>
  useAuthStore.setState({
    user: {
      id: 'u-me',
      email: 'me@x.io',
      username: 'me',
      displayName: null,
      avatarUrl: null,
      ...fields,
    },
  });
