import type { MemberUser } from '../servers/types';

/** A friend: a user record as the API gives it, with presence, activity and cosmetics. */
export type Friend = MemberUser;
