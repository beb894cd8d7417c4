import { BANNED_REASON } from '../servers/inviteErrors';
import { inviteService } from '../servers/inviteService';
import { useServerStore } from '../servers/useServerStore';
import { toast } from '../shell/feedback/useToastStore';
import { i18next } from '../shell/i18n/i18n';
import { getApiErrorReason } from './apiErrors';
import { currentSessionEpoch } from './useAuthStore';

let joining = false;

/** True while an invite link is being joined; a link that arrives meanwhile is dropped. */
export const isJoiningInvite = () => joining;

/** Joins the server of an invite code, makes it the active server and says so in a toast. */
export async function joinInvite(code: string): Promise<void> {
  if (joining) return;
  joining = true;
  // A join that ends after a sign-out (or a sign-in of someone else) belongs to no one here.
  const epoch = currentSessionEpoch();
  const ended = () => epoch !== currentSessionEpoch();
  try {
    const info = await inviteService.getInviteInfo(code);
    if (ended()) return;
    const server = await inviteService.joinByInvite(code);
    if (ended()) return;
    const servers = useServerStore.getState();
    servers.addServer(server);
    servers.setActiveServer(server.id);
    toast.success(i18next.t('invite.joined', { server: info.server.name }));
  } catch (error) {
    if (ended()) return;
    switch (getApiErrorReason(error)) {
      case 'Already a member':
        toast.info(i18next.t('invite.alreadyMember'));
        break;
      case 'Invite has expired':
        toast.error(i18next.t('invite.expired'));
        break;
      case 'Invite has reached maximum uses':
        toast.error(i18next.t('invite.maxUsesReached'));
        break;
      case BANNED_REASON:
        toast.error(i18next.t('invite.banned'));
        break;
      default:
        toast.error(i18next.t('invite.joinFailed'));
    }
  } finally {
    joining = false;
  }
}
