import {
  RoomAudioRenderer,
  useParticipants,
  useTracks,
  type TrackReference,
  type TrackReferenceOrPlaceholder,
} from '@livekit/components-react';
import { Track, type Participant } from 'livekit-client';
import { useEffect, useState, type MouseEvent } from 'react';
import { useChat } from '../../chat/useChat';
import { UserProfilePopover } from '../../profile/UserProfilePopover';
import { useAuthStore } from '../../session/useAuthStore';
import { VoiceParticipantMenu, type ParticipantMenuTarget } from '../menu/VoiceParticipantMenu';
import { roomName } from '../room/names';
import { shownParticipant, useVoiceMembers, voiceServerView } from '../serverView';
import { useChannelOnScreen } from '../channelOnScreen';
import { useShareFocus } from '../share/shareFocus';
import { useVoiceStore } from '../useVoiceStore';
import { OwnSharePreview } from '../share/OwnSharePreview';
import { ScreenShareView } from '../share/ScreenShareView';
import { CameraGrid } from './CameraGrid';
import { readChatOpen, writeChatOpen } from './layout';
import { ParticipantGrid } from './ParticipantGrid';
import { VoiceChannelHeader } from './VoiceChannelHeader';
import { VoiceChatPanel } from './VoiceChatPanel';
import { VoiceControlBar } from './VoiceControlBar';
import './voiceView.css';

export interface VoiceChannelScreenProps {
  channelName: string;
  onLeave: () => void;
}

type Overlay =
  | { kind: 'profile'; userId: string; x: number; y: number }
  | ({ kind: 'menu' } & ParticipantMenuTarget)
  | null;

const menuTarget = ({ kind: _kind, ...target }: { kind: 'menu' } & ParticipantMenuTarget) => target;

const TRACK_SOURCES = [
  { source: Track.Source.Camera, withPlaceholder: false },
  { source: Track.Source.ScreenShare, withPlaceholder: false },
];

const hasPublication = (t: TrackReferenceOrPlaceholder): t is TrackReference =>
  t.publication !== undefined;

/** The full voice view of the channel the user is in. */
export function VoiceChannelScreen({ channelName, onLeave }: VoiceChannelScreenProps) {
  const ownId = useAuthStore((s) => s.user?.id);
  const members = useVoiceMembers();
  const participants = useParticipants();
  const tracks = useTracks(TRACK_SOURCES, { onlySubscribed: false }).filter(hasPublication);
  const chat = useChat();
  const [chatOpen, setChatOpen] = useState(readChatOpen);
  // Opened from the floating share window: the share shows large at once.
  const [watching, setWatching] = useState(() => useShareFocus.getState().watchShares);
  useEffect(() => useShareFocus.getState().clear(), []);
  const [overlay, setOverlay] = useState<Overlay>(null);
  useChannelOnScreen(useVoiceStore((s) => s.activeVoiceChannelId));

  const cameras = tracks.filter((t) => t.source === Track.Source.Camera);
  const shares = tracks.filter((t) => t.source === Track.Source.ScreenShare);
  const ownShare = shares.find((t) => t.participant.isLocal);
  const remoteShares = shares.filter((t) => !t.participant.isLocal);

  const toggleChat = () => {
    setChatOpen((open) => {
      writeChatOpen(!open);
      return !open;
    });
  };
  const openProfile = (e: MouseEvent, participant: Participant) => {
    if (participant.identity === ownId) return;
    setOverlay({ kind: 'profile', userId: participant.identity, x: e.clientX, y: e.clientY });
  };
  const openMenu = (e: MouseEvent, participant: Participant) => {
    const shown = shownParticipant(members, participant.identity, roomName(participant));
    setOverlay({
      kind: 'menu',
      userId: participant.identity,
      displayName: shown.name,
      avatarUrl: shown.avatarUrl,
      isMuted: !participant.isMicrophoneEnabled,
      isScreenSharing: shares.some((s) => s.participant.identity === participant.identity),
      x: e.clientX,
      y: e.clientY,
    });
  };
  const grid = (list: Participant[], tileSize?: number) => (
    <ParticipantGrid
      participants={list}
      tileSize={tileSize}
      onTileClick={openProfile}
      onTileMenu={openMenu}
    />
  );

  let main;
  if (shares.length > 0 && watching) {
    main = <ScreenShareView onBack={() => setWatching(false)} />;
  } else if (shares.length > 0) {
    const others = participants.filter((p) => !p.isLocal);
    main = (
      <>
        {ownShare ? (
          <>
            <OwnSharePreview onStop={() => useVoiceStore.getState().stopScreenShare()} />
            {others.length > 0 && grid(others, 56)}
          </>
        ) : (
          grid(participants)
        )}
        {remoteShares.length > 0 && (
          <div className="voice-view__share-banner" role="status">
            <span>
              {remoteShares
                .map(
                  (s) =>
                    shownParticipant(members, s.participant.identity, roomName(s.participant)).name,
                )
                .join(', ')}{' '}
              ekran paylasiyor
            </span>
            <button type="button" onClick={() => setWatching(true)}>
              Katil
            </button>
          </div>
        )}
      </>
    );
  } else if (cameras.length > 0) {
    main = (
      <CameraGrid
        cameras={cameras}
        participants={participants}
        onTileClick={openProfile}
        onTileMenu={openMenu}
      />
    );
  } else {
    main = grid(participants);
  }

  return (
    <div className="voice-view">
      <VoiceChannelHeader
        channelName={channelName}
        participantCount={participants.length}
        chatOpen={chatOpen}
        onBack={() => voiceServerView.setActiveChannel(null)}
        onToggleChat={toggleChat}
      />
      <div className="voice-view__main" style={{ flex: chatOpen ? 55 : 1 }}>
        {main}
      </div>
      {chatOpen && (
        <div className="voice-view__chat" style={{ flex: 35 }}>
          <VoiceChatPanel chat={chat} onClose={toggleChat} />
        </div>
      )}
      <VoiceControlBar
        channelName={channelName}
        chatOpen={chatOpen}
        chat={chat}
        onToggleChat={toggleChat}
        onLeave={onLeave}
      />
      <RoomAudioRenderer />
      {overlay?.kind === 'profile' && (
        <UserProfilePopover
          userId={overlay.userId}
          x={overlay.x}
          y={overlay.y}
          onClose={() => setOverlay(null)}
        />
      )}
      {overlay?.kind === 'menu' && (
        <VoiceParticipantMenu {...menuTarget(overlay)} onClose={() => setOverlay(null)} />
      )}
    </div>
  );
}
