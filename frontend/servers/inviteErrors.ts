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

/** The join refusal as the join form shows it. */
export const joinErrorKey = (error: unknown) =>
  getApiErrorReason(error) === 'Already a member'
    ? ('invite.alreadyMember' as const)
    : ('invite.joinFailed' as const);
