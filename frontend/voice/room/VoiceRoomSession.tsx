import { LiveKitRoom, RoomAudioRenderer, RoomContext } from '@livekit/components-react';
import { useEffect, useMemo, useRef, useSyncExternalStore } from 'react';
import { useNavigate } from 'react-router-dom';
import { useShallow } from 'zustand/react/shallow';
import { useVoiceMergeStore } from '../merge/useVoiceMergeStore';
import { ScreenSharePip } from '../ScreenSharePip';
import { voiceServerView } from '../serverView';
import { useShareFocus } from '../share/shareFocus';
import { SharePickerHost } from '../share/SharePickerHost';
import { useVoiceStore } from '../useVoiceStore';
import { VoiceChannelScreen } from '../view/VoiceChannelScreen';
import { leaveVoice, roomConnected, roomDisconnected, roomFailed } from '../voiceSession';
import {
  currentChannelRoom,
  endChannelRoom,
  subscribeChannelRoom,
  type HeldChannelRoom,
} from './channelRoom';
import type { MicrophoneChain } from './microphoneChain';
import { channelRoomOptions } from './roomOptions';
import { VoiceRoomController } from './VoiceRoomController';
import './voiceRoom.css';

interface ChannelRoomProps {
  channelId: string | null;
  token: string;
  url: string;
  isViewingVoiceChannel: boolean;
}

interface RoomViewsProps {
  channelId: string;
  isViewingVoiceChannel: boolean;
  chain?: MicrophoneChain;
}

/** What a room shows: its rules, the share picker, and the voice view or the hidden players. */
function RoomViews({ channelId, isViewingVoiceChannel, chain }: RoomViewsProps) {
  const channelName = useVoiceStore((s) => s.activeVoiceChannelName);
  const navigate = useNavigate();
  // From anywhere (home, the shop, another server): the share's server, its voice view, and
  // the share large in it.
  const openShareLarge = (id: string) => {
    const { activeVoiceServerId } = useVoiceStore.getState();
    if (activeVoiceServerId && activeVoiceServerId !== voiceServerView.activeServerId()) {
      voiceServerView.setActiveServer(activeVoiceServerId);
    }
    useShareFocus.getState().request();
    voiceServerView.setActiveChannel(id);
    navigate('/channels');
  };
  return (
    <>
      <VoiceRoomController chain={chain} />
      <SharePickerHost />
      {isViewingVoiceChannel ? (
        <VoiceChannelScreen channelName={channelName ?? ''} onLeave={() => leaveVoice('view')} />
      ) : (
        <>
          <RoomAudioRenderer />
          <ScreenSharePip onExpand={() => openShareLarge(channelId)} />
        </>
      )}
    </>
  );
}

const roomClass = (isViewingVoiceChannel: boolean) =>
  isViewingVoiceChannel ? 'voice-room--view' : 'voice-room--hidden';

/** The room the join started and connects: the views only show it; the session ends it. */
function StartedRoom({
  held,
  isViewingVoiceChannel,
}: {
  held: HeldChannelRoom;
  isViewingVoiceChannel: boolean;
}) {
  return (
    <div className={roomClass(isViewingVoiceChannel)}>
      <RoomContext.Provider value={held.room}>
        <RoomViews
          channelId={held.channelId}
          isViewingVoiceChannel={isViewingVoiceChannel}
          chain={held.chain}
        />
      </RoomContext.Provider>
    </div>
  );
}

/** A room the views make and connect themselves: after a move, or handed back from a merge. */
function ChannelRoom({ channelId, token, url, isViewingVoiceChannel }: ChannelRoomProps) {
  const limits = useVoiceStore((s) => s.qualityLimits);
  // Fixed for the life of this room: new options would build a new room.
  const options = useMemo(() => channelRoomOptions(limits), []); // eslint-disable-line react-hooks/exhaustive-deps
  const connected = useRef(false);
  // A room replaced by another (merged or handed back) reports its end late: it changes nothing.
  const replaced = useRef(false);
  useEffect(
    () => () => {
      replaced.current = true;
    },
    [],
  );
  const id = channelId ?? '';

  return (
    <LiveKitRoom
      className={roomClass(isViewingVoiceChannel)}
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
        if (!connected.current && !replaced.current) roomFailed(id);
      }}
      onDisconnected={() => {
        if (replaced.current) return;
        if (connected.current) roomDisconnected(id);
        else roomFailed(id);
      }}
    >
      <RoomViews channelId={id} isViewingVoiceChannel={isViewingVoiceChannel} />
    </LiveKitRoom>
  );
}

/**
 * The media room of the active voice channel; a new channel builds a new room. While the
 * channel is merged with another server's, the user is in the merged room instead.
 */
export function VoiceRoomSession({ isViewingVoiceChannel }: { isViewingVoiceChannel: boolean }) {
  const channelId = useVoiceStore((s) => s.activeVoiceChannelId);
  const channelToken = useVoiceStore((s) => s.livekitToken);
  const channelUrl = useVoiceStore((s) => s.livekitUrl);
  const merged = useVoiceMergeStore(
    useShallow((s) => ({
      room: s.isMerged ? s.mergeLivekitRoom : null,
      token: s.mergeToken,
      url: s.mergeUrl,
    })),
  );
  const started = useSyncExternalStore(subscribeChannelRoom, currentChannelRoom);
  // A merged room takes the place of the channel's: the room the join started is left.
  useEffect(() => {
    if (merged.room) endChannelRoom();
  }, [merged.room]);
  const token = merged.room ? merged.token : channelToken;
  const url = merged.room ? merged.url : channelUrl;
  if (!token || !url) return null;
  if (!merged.room && started && started.channelId === channelId && started.token === token) {
    return (
      <StartedRoom
        key={channelId ?? 'none'}
        held={started}
        isViewingVoiceChannel={isViewingVoiceChannel}
      />
    );
  }
  return (
    <ChannelRoom
      key={merged.room ? `merge:${merged.room}` : (channelId ?? 'none')}
      channelId={channelId}
      token={token}
      url={url}
      isViewingVoiceChannel={isViewingVoiceChannel}
    />
  );
}
