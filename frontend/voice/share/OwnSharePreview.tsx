import { VideoTrack, useTracks, type TrackReference } from '@livekit/components-react';
import { Track } from 'livekit-client';
import { useEffect, useState } from 'react';
import { elapsedText } from './shareTime';
import './share.css';

export interface OwnSharePreviewProps {
  onStop: () => void;
}

/** The own running share: a small preview, how long it runs, and its stop button. */
export function OwnSharePreview({ onStop }: OwnSharePreviewProps) {
  const own = useTracks([Track.Source.ScreenShare], { onlySubscribed: false }).find(
    (t): t is TrackReference => t.participant.isLocal && t.publication !== undefined,
  );
  const [startedAt] = useState(() => Date.now());
  const [now, setNow] = useState(startedAt);
  useEffect(() => {
    const timer = window.setInterval(() => setNow(Date.now()), 1000);
    return () => window.clearInterval(timer);
  }, []);

  const name = own?.publication.trackName || own?.publication.track?.mediaStreamTrack.label;
  return (
    <div className="own-share" data-testid="own-share-preview">
      {own && <VideoTrack trackRef={own} muted />}
      <div className="own-share__bar">
        <span className="own-share__dot" aria-hidden />
        <span>{elapsedText(now - startedAt)}</span>
        <span className="own-share__name">{name || 'Ekran'}</span>
        <button type="button" className="own-share__stop" onClick={onStop}>
          Paylasimi Durdur
        </button>
      </div>
    </div>
  );
}
