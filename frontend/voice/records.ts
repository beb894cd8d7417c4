import { MAX_ITEMS, id, listOf, object } from '../shell/records/check';

/** "voice:user_joined", "voice:user_left" and "voice:user_kicked": a user and a channel. */
export const voiceUserEventSchema = object({ channelId: id(), userId: id() });

/** "voice:user_moved". */
export const voiceMovedEventSchema = object({
  userId: id(),
  fromChannelId: id(),
  toChannelId: id(),
});

/** "voice:user_server_muted". */
export const voiceMutedEventSchema = object({ userId: id() });

/** "voice:participants_updated": the channel's whole list of user ids. */
export const voiceParticipantsEventSchema = object({
  channelId: id(),
  participants: listOf(id(), MAX_ITEMS),
});

/** "server:member_left", as the voice area reads it: who lost which server. */
export const serverMemberLeftSchema = object({ serverId: id(), userId: id() });
