import { text } from '../realtime/payload';
import { playVoiceJoinSound, playVoiceLeaveSound } from '../realtime/sounds';
import { useAuthStore } from '../session/useAuthStore';
import { userIdList, voiceServerView } from './serverView';
import { useVoiceStore } from './useVoiceStore';
import { followMove, leaveMerge } from './voiceSession';
import { voiceService } from './voiceService';

const field = (payload: unknown, key: string) =>
  text((payload as Record<string, unknown> | null)?.[key]);
const ownId = () => useAuthStore.getState().user?.id;

/** The voice events: channel occupancy for the server store, the own room's participants. */
export const voiceSocketHandlers = {
  'voice:user_joined': (payload: unknown) => {
    const channelId = field(payload, 'channelId');
    const userId = field(payload, 'userId');
    if (!channelId || !userId) return;
    voiceServerView.addParticipant(channelId, userId);
    const voice = useVoiceStore.getState();
    if (voice.activeVoiceChannelId !== channelId) return;
    voice.addParticipant(userId);
    if (userId !== ownId()) playVoiceJoinSound();
  },
  'voice:user_left': (payload: unknown) => {
    const channelId = field(payload, 'channelId');
    const userId = field(payload, 'userId');
    if (!channelId || !userId) return;
    voiceServerView.removeParticipant(channelId, userId);
    const voice = useVoiceStore.getState();
    if (voice.activeVoiceChannelId !== channelId) return;
    voice.removeParticipant(userId);
    if (userId !== ownId()) playVoiceLeaveSound();
  },
  'voice:user_moved': (payload: unknown) => {
    const userId = field(payload, 'userId');
    const fromChannelId = field(payload, 'fromChannelId');
    const toChannelId = field(payload, 'toChannelId');
    if (!userId || !fromChannelId || !toChannelId) return;
    voiceServerView.removeParticipant(fromChannelId, userId);
    voiceServerView.addParticipant(toChannelId, userId);
    if (userId === ownId() && useVoiceStore.getState().activeVoiceChannelId === fromChannelId) {
      return followMove(toChannelId);
    }
  },
  'voice:user_kicked': (payload: unknown) => {
    const channelId = field(payload, 'channelId');
    const userId = field(payload, 'userId');
    if (!channelId || !userId) return;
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
  'voice:user_server_muted': (payload: unknown) => {
    const voice = useVoiceStore.getState();
    if (field(payload, 'userId') === ownId() && !voice.isMuted) voice.toggleMute();
  },
  'voice:participants_updated': (payload: unknown) => {
    const channelId = field(payload, 'channelId');
    if (!channelId) return;
    voiceServerView.setParticipants(
      channelId,
      userIdList((payload as { participants?: unknown }).participants),
    );
  },
};

/** The voice step of the reconnect resync: the server learns again which room the user is in. */
export async function rejoinVoiceChannel(): Promise<void> {
  const voice = useVoiceStore.getState();
  if (voice.isConnected && voice.activeVoiceChannelId) {
    await voiceService.joinChannel(voice.activeVoiceChannelId);
  }
}
