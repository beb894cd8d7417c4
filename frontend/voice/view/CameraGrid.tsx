import { VideoTrack, type TrackReference } from '@livekit/components-react';
import type { Participant } from 'livekit-client';
import type { MouseEvent } from 'react';
import { roomName } from '../room/names';
import { shownParticipant, useVoiceMembers } from '../serverView';
import { cameraColumns } from './layout';
import { ParticipantGrid } from './ParticipantGrid';

export interface CameraGridProps {
  cameras: TrackReference[];
  participants: Participant[];
  onTileClick?: (e: MouseEvent, participant: Participant) => void;
  onTileMenu?: (e: MouseEvent, participant: Participant) => void;
}

/** The camera pictures, then the participants without a camera as small tiles. */
export function CameraGrid({ cameras, participants, onTileClick, onTileMenu }: CameraGridProps) {
  const members = useVoiceMembers();
  const withCamera = new Set(cameras.map((c) => c.participant.identity));
  const others = participants.filter((p) => !withCamera.has(p.identity));
  return (
    <div className="camera-grid-wrap">
      <div
        className="camera-grid"
        style={{ gridTemplateColumns: `repeat(${cameraColumns(cameras.length)}, minmax(0, 1fr))` }}
      >
        {cameras.map((camera) => (
          <figure
            key={`${camera.participant.identity}:${camera.publication.trackSid}`}
            className="camera-grid__cell"
            onClick={(e) => onTileClick?.(e, camera.participant)}
            onContextMenu={(e) => {
              e.preventDefault();
              onTileMenu?.(e, camera.participant);
            }}
          >
            <VideoTrack trackRef={camera} className="camera-grid__video" />
            <figcaption className="camera-grid__name">
              {
                shownParticipant(members, camera.participant.identity, roomName(camera.participant))
                  .name
              }
            </figcaption>
          </figure>
        ))}
      </div>
      {others.length > 0 && (
        <ParticipantGrid
          participants={others}
          tileSize={64}
          onTileClick={onTileClick}
          onTileMenu={onTileMenu}
        />
      )}
    </div>
  );
}
