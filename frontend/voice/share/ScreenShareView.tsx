import {
  VideoTrack,
  useParticipants,
  useTracks,
  type TrackReference,
  type TrackReferenceOrPlaceholder,
} from '@livekit/components-react';
import { Track } from 'livekit-client';
import { useRef, useState } from 'react';
import { Avatar } from '../../shell/ui/Avatar';
import { roomName } from '../room/names';
import { shownParticipant, useVoiceMembers } from '../serverView';
import './share.css';

export interface ScreenShareViewProps {
  onBack: () => void;
}

const hasPublication = (t: TrackReferenceOrPlaceholder): t is TrackReference =>
  t.publication !== undefined;

/** Toggles the page's full-screen mode for one element. */
function toggleFullScreen(element: HTMLElement | null): void {
  if (!element) return;
  if (document.fullscreenElement) void document.exitFullscreen().catch(() => {});
  else void element.requestFullscreen().catch(() => {});
}

interface ShareTileProps {
  share: TrackReference;
  name: string;
  large?: boolean;
}

function ShareTile({ share, name, large }: ShareTileProps) {
  const tile = useRef<HTMLDivElement>(null);
  return (
    <div
      ref={tile}
      className="share-view__tile"
      data-identity={share.participant.identity}
      onDoubleClick={() => toggleFullScreen(tile.current)}
    >
      <VideoTrack trackRef={share} muted={share.participant.isLocal} />
      <span className="share-view__name">{name}</span>
      {large && (
        <button
          type="button"
          className="share-view__full"
          onClick={() => toggleFullScreen(tile.current)}
        >
          Tam Ekran
        </button>
      )}
    </div>
  );
}

/** The room's shares: one large with the participants beside it, two side by side, or tabs. */
export function ScreenShareView({ onBack }: ScreenShareViewProps) {
  const members = useVoiceMembers();
  const participants = useParticipants();
  const shares = useTracks([Track.Source.ScreenShare], { onlySubscribed: false }).filter(
    hasPublication,
  );
  const [tab, setTab] = useState(0);
  const nameOf = (share: TrackReference) =>
    shownParticipant(members, share.participant.identity, roomName(share.participant)).name;
  const selected = Math.min(tab, shares.length - 1);
  const [first, second] = shares;
  const share = shares[selected];
  if (!first || !share) return null;

  let main;
  if (second && shares.length === 2) {
    main = (
      <div className="share-view__pair">
        <ShareTile share={first} name={nameOf(first)} large />
        <ShareTile share={second} name={nameOf(second)} />
      </div>
    );
  } else {
    main = (
      <>
        {shares.length > 2 && (
          <div className="share-view__tabs" role="tablist">
            {shares.map((s, i) => (
              <button
                key={s.publication.trackSid}
                type="button"
                role="tab"
                aria-selected={i === selected}
                className={i === selected ? 'share-view__tab is-selected' : 'share-view__tab'}
                onClick={() => setTab(i)}
              >
                {nameOf(s)}
              </button>
            ))}
          </div>
        )}
        <ShareTile key={share.publication.trackSid} share={share} name={nameOf(share)} large />
      </>
    );
  }

  return (
    <div className="share-view">
      <div className="share-view__main">
        <button type="button" className="share-view__back" onClick={onBack}>
          ←
        </button>
        {main}
      </div>
      {shares.length === 1 && (
        <div className="share-view__column">
          {participants.map((p) => {
            const shown = shownParticipant(members, p.identity, roomName(p));
            return (
              <div key={p.identity} className="share-view__row">
                <Avatar src={shown.avatarUrl} alt={shown.name} size="sm" />
                <span>{shown.name}</span>
              </div>
            );
          })}
        </div>
      )}
    </div>
  );
}
