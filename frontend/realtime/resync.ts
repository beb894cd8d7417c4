import { useMessageStore } from '../chat/useMessageStore';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { useServerStore } from '../servers/useServerStore';
import { useVoiceStore } from '../voice/useVoiceStore';
import { voiceService } from '../voice/voiceService';
import { joinDmChannel } from './emit';
import { realtimeLinks } from './links';
import { rejoinHeldRooms } from './rooms';

const swallow = async (step: () => unknown) => {
  try {
    await step();
  } catch {
    /* each step on its own: the next still runs */
  }
};

/** Brings the rooms and voice state back after a (re)connect: every held channel room, the open DM. */
export async function resyncAfterConnect(): Promise<void> {
  await swallow(rejoinHeldRooms);
  await swallow(() => {
    const dmChannelId = useMessageStore.getState().activeDmChannelId;
    if (dmChannelId) joinDmChannel(dmChannelId);
  });
  await swallow(async () => {
    const voice = useVoiceStore.getState();
    if (voice.isConnected && voice.activeVoiceChannelId) {
      await voiceService.joinChannel(voice.activeVoiceChannelId);
    }
  });
  const channels = useServerStore
    .getState()
    .channels.filter((channel) => channel.type === 'VOICE' || channel.type === 'VIDEO');
  for (const channel of channels) {
    await swallow(async () => {
      const { data } = await api.get<unknown>(apiPath`/voice/channels/${channel.id}/participants`);
      realtimeLinks.setVoiceChannelParticipants(channel.id, data);
    });
  }
}
