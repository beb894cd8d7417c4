import { dmService } from '../social/dmService';
import { buildInviteLink } from './inviteLinks';
import { inviteService } from './inviteService';

/**
 * Sends a friend a direct message with an invite: the link made in the dialog, or a new
 * 24-hour invite of its own. Failures pass to the caller.
 */
export async function sendInviteToFriend(
  friendId: string,
  serverId: string,
  message: string,
  link: string | null,
): Promise<void> {
  const channel = await dmService.getOrCreateDmChannel(friendId);
  const shared =
    link ??
    buildInviteLink((await inviteService.createInvite(serverId, { expiresIn: '24h' })).code);
  await dmService.sendMessage(channel.id, `${message}\n${shared}`, []);
}
