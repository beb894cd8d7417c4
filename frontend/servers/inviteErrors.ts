import { getApiErrorReason } from '../session/apiErrors';

/** The look-up refusal as the join form shows it. */
export function lookupErrorKey(error: unknown) {
  switch (getApiErrorReason(error)) {
    case 'Invite has expired':
      return 'invite.expired' as const;
    case 'Invite has reached maximum uses':
      return 'invite.maxUsesReached' as const;
    default:
      return 'invite.invalidCode' as const;
  }
}

/** The service's refusal of a join to a server that banned the user. */
export const BANNED_REASON = 'You are banned from this server';

/** The join refusal as the join form shows it: the service's reason where the tables know it. */
export function joinErrorKey(error: unknown) {
  switch (getApiErrorReason(error)) {
    case 'Already a member':
      return 'invite.alreadyMember' as const;
    case BANNED_REASON:
      return 'invite.banned' as const;
    default:
      return 'invite.joinFailed' as const;
  }
}
