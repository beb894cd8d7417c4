import { playVoiceJoinSound, playVoiceLeaveSound } from '../realtime/sounds';
import { useAuthStore } from '../session/useAuthStore';
import { onChecked } from '../shell/records/check';
import {
  serverMemberLeftSchema,
  voiceMovedEventSchema,
  voiceMutedEventSchema,
  voiceParticipantsEventSchema,
  voiceUserEventSchema,
} from './records';
import { voiceServerView } from './serverView';
import { useVoiceStore } from './useVoiceStore';
import { followMove, leaveMerge, leaveRemovedServer } from './voiceSession';
import { voiceService } from './voiceService';

const ownId = () => useAuthStore.getState().user?.id;

/** The voice events: channel occupancy for the server store, the own room's participants. */
export const voiceSocketHandlers = {
  'voice:user_joined': onChecked(
    'voice:user_joined',
    voiceUserEventSchema,
    ({ channelId, userId }) => {
      voiceServerView.addParticipant(channelId, userId);
      const voice = useVoiceStore.getState();
      if (voice.activeVoiceChannelId !== channelId) return;
      voice.addParticipant(userId);
      if (userId !== ownId()) playVoiceJoinSound();
    },
  ),
  'voice:user_left': onChecked('voice:user_left', voiceUserEventSchema, ({ channelId, userId }) => {
    voiceServerView.removeParticipant(channelId, userId);
    const voice = useVoiceStore.getState();
    if (voice.activeVoiceChannelId !== channelId) return;
    voice.removeParticipant(userId);
    if (userId !== ownId()) playVoiceLeaveSound();
  }),
  'voice:user_moved': onChecked('voice:user_moved', voiceMovedEventSchema, (payload) => {
    const { userId, fromChannelId, toChannelId } = payload;
    voiceServerView.removeParticipant(fromChannelId, userId);
    voiceServerView.addParticipant(toChannelId, userId);
    if (userId === ownId() && useVoiceStore.getState().activeVoiceChannelId === fromChannelId) {
      return followMove(toChannelId);
    }
  }),
  'voice:user_kicked': onChecked(
    'voice:user_kicked',
    voiceUserEventSchema,
    ({ channelId, userId }) => {
      voiceServerView.removeParticipant(channelId, userId);
      if (userId !== ownId()) return;
      const voice = useVoiceStore.getState();
      try {
        voice.stopScreenShare();
      } finally {
        leaveMerge();
        voice.disconnect();
      }
    },
  ),
  'voice:user_server_muted': onChecked('voice:user_server_muted', voiceMutedEventSchema, (p) => {
    const voice = useVoiceStore.getState();
    if (p.userId === ownId() && !voice.isMuted) voice.toggleMute();
  }),
  // Out of a server means out of its voice rooms, on every page of the user's.
  'server:member_left': onChecked('server:member_left', serverMemberLeftSchema, (p) => {
    if (p.userId === ownId()) leaveRemovedServer(p.serverId);
  }),
  'voice:participants_updated': onChecked(
    'voice:participants_updated',
    voiceParticipantsEventSchema,
    (p) => voiceServerView.setParticipants(p.channelId, p.participants),
  ),
};

/** The voice step of the reconnect resync: the server learns again which room the user is in. */
export async function rejoinVoiceChannel(): Promise<void> {
  const voice = useVoiceStore.getState();
  if (voice.isConnected && voice.activeVoiceChannelId) {
    await voiceService.joinChannel(voice.activeVoiceChannelId);
  }
}
