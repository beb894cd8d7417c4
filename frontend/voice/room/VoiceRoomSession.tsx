import { LiveKitRoom, RoomAudioRenderer } from '@livekit/components-react';
import { useMemo, useRef } from 'react';
import { ScreenSharePip } from '../ScreenSharePip';
import { useVoiceStore } from '../useVoiceStore';
import { VoiceChannelScreen } from '../view/VoiceChannelScreen';
import { leaveVoice, roomConnected, roomDisconnected, roomFailed } from '../voiceSession';
import { channelRoomOptions } from './roomOptions';
import { VoiceRoomController } from './VoiceRoomController';
import './voiceRoom.css';

interface ChannelRoomProps {
  channelId: string | null;
  token: string;
  url: string;
  isViewingVoiceChannel: boolean;
}

function ChannelRoom({ channelId, token, url, isViewingVoiceChannel }: ChannelRoomProps) {
  const limits = useVoiceStore((s) => s.qualityLimits);
  const channelName = useVoiceStore((s) => s.activeVoiceChannelName);
  // Fixed for the life of this room: new options would build a new room.
  const options = useMemo(() => channelRoomOptions(limits), []); // eslint-disable-line react-hooks/exhaustive-deps
  const connected = useRef(false);
  const id = channelId ?? '';

  return (
    <LiveKitRoom
      className={
        isViewingVoiceChannel ? 'voice-room voice-room--view' : 'voice-room voice-room--hidden'
      }
      token={token}
      serverUrl={url}
      connect
      audio={false}
      video={false}
      options={options}
      onConnected={() => {
        connected.current = true;
        roomConnected(id);
      }}
      onError={() => {
        if (!connected.current) roomFailed(id);
      }}
      onDisconnected={() => {
        if (connected.current) roomDisconnected(id);
        else roomFailed(id);
      }}
    >
      <VoiceRoomController />
      {isViewingVoiceChannel ? (
        <VoiceChannelScreen channelName={channelName ?? ''} onLeave={() => leaveVoice('room')} />
      ) : (
        <>
          <RoomAudioRenderer />
          <ScreenSharePip />
        </>
      )}
    </LiveKitRoom>
  );
}

/** The media room of the active voice channel; a new channel builds a new room. */
export function VoiceRoomSession({ isViewingVoiceChannel }: { isViewingVoiceChannel: boolean }) {
  const channelId = useVoiceStore((s) => s.activeVoiceChannelId);
  const token = useVoiceStore((s) => s.livekitToken);
  const url = useVoiceStore((s) => s.livekitUrl);
  if (!token || !url) return null;
  return (
    <ChannelRoom
      key={channelId ?? 'none'}
      channelId={channelId}
      token={token}
      url={url}
      isViewingVoiceChannel={isViewingVoiceChannel}
    />
  );
}
