import { VideoTrack, useTracks, type TrackReference } from '@livekit/components-react';
import { Track } from 'livekit-client';
import { createPortal } from 'react-dom';
import { useState, type MouseEvent as ReactMouseEvent } from 'react';
import { Button } from '../shell/ui/Button';
import {
  clampPipPosition,
  clampPipWidth,
  pipHeight,
  readPipWidth,
  writePipWidth,
} from './share/pipSize';
import { useShareOffer } from './share/useShareOffer';
import './share/share.css';

export interface ScreenSharePipProps {
  /** Opens the voice view of the room. */
  onExpand: () => void;
}

const page = () => ({ width: window.innerWidth, height: window.innerHeight });

/** A floating viewer of another participant's share while the voice view is not shown. */
export function ScreenSharePip({ onExpand }: ScreenSharePipProps) {
  const share = useTracks([Track.Source.ScreenShare], { onlySubscribed: true }).find(
    (t): t is TrackReference => !t.participant.isLocal && t.publication !== undefined,
  );
  const { phase, accept, dismiss } = useShareOffer(share?.publication.trackSid ?? null);
  if (!share || phase === 'none') return null;
  const name = share.participant.name || share.participant.identity || '?';
  // Above the page's panels, whatever the room is mounted in.
  if (phase === 'offer') {
    return createPortal(
      <div className="share-offer" role="dialog" aria-label={name}>
        <strong>{name}</strong>
        <span className="share-offer__line">ekran paylasiyor</span>
        <div className="share-offer__buttons">
          <Button size="sm" onClick={accept}>
            Izle
          </Button>
          <Button size="sm" variant="secondary" onClick={dismiss}>
            Kapat
          </Button>
        </div>
      </div>,
      document.body,
    );
  }
  return createPortal(
    <PipWindow share={share} name={name} onExpand={onExpand} onClose={dismiss} />,
    document.body,
  );
}

interface PipWindowProps {
  share: TrackReference;
  name: string;
  onExpand: () => void;
  onClose: () => void;
}

function PipWindow({ share, name, onExpand, onClose }: PipWindowProps) {
  const [width, setWidth] = useState(readPipWidth);
  const [position, setPosition] = useState(() => ({
    x: window.innerWidth - 340,
    y: window.innerHeight - 260,
  }));
  const [muted, setMuted] = useState(false);
  const height = pipHeight(width);
  const shown = clampPipPosition(position.x, position.y, width, height, page());

  const follow = (e: ReactMouseEvent, onMove: (dx: number, dy: number) => void) => {
    e.preventDefault();
    const startX = e.clientX;
    const startY = e.clientY;
    const move = (m: MouseEvent) => onMove(m.clientX - startX, m.clientY - startY);
    const up = () => {
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', up);
    };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
  };
  const startDrag = (e: ReactMouseEvent) => {
    if ((e.target as HTMLElement).closest('button, .share-pip__resize')) return;
    const from = shown;
    follow(e, (dx, dy) =>
      setPosition(clampPipPosition(from.x + dx, from.y + dy, width, height, page())),
    );
  };
  const startResize = (e: ReactMouseEvent) => {
    e.stopPropagation();
    const from = width;
    follow(e, (dx) => {
      const next = clampPipWidth(from + dx);
      setWidth(next);
      writePipWidth(next);
    });
  };

  return (
    <div
      className="share-pip"
      data-testid="share-pip"
      style={{ left: shown.x, top: shown.y, width, height }}
      onMouseDown={startDrag}
      onDoubleClick={onExpand}
    >
      <VideoTrack trackRef={share} muted={muted} />
      <span className="share-pip__name">{name}</span>
      <div className="share-pip__controls">
        <button type="button" onClick={onExpand}>
          Tam Ekran
        </button>
        <button type="button" onClick={() => setMuted((m) => !m)}>
          {muted ? 'Sesi Ac' : 'Sesi Kapat'}
        </button>
        <button type="button" onClick={onClose}>
          Kapat
        </button>
      </div>
      <div className="share-pip__resize" onMouseDown={startResize} aria-hidden />
    </div>
  );
}
