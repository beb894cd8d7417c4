import { VideoTrack } from '@livekit/components-react';
import clsx from 'clsx';
import { Track, type Participant } from 'livekit-client';
import type { MouseEvent } from 'react';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { MicIcon } from '../../shell/ui/icons';
import type { VoiceViewMember } from '../serverView';

export interface ParticipantTileProps {
  participant: Participant;
  name: string;
  avatarUrl: string | null;
  member: VoiceViewMember | undefined;
  size: number;
  onClick?: (e: MouseEvent, participant: Participant) => void;
  onContextMenu?: (e: MouseEvent, participant: Participant) => void;
}

/** One participant: camera picture, else avatar, else initial; speaking ring and muted badge. */
export function ParticipantTile(props: ParticipantTileProps) {
  const { participant, name, avatarUrl, member, size } = props;
  const camera = participant.getTrackPublication(Track.Source.Camera);
  const showCamera = !!camera?.track && camera.isSubscribed !== false && !camera.isMuted;
  const speaking = participant.isSpeaking;
  const muted = !participant.isMicrophoneEnabled;
  const activity = member?.user?.currentActivity;
  const avatar = avatarUrl ? resolveCdnUrl(avatarUrl) : null;

  return (
    <div
      className="participant-tile"
      data-identity={participant.identity}
      onClick={(e) => props.onClick?.(e, participant)}
      onContextMenu={(e) => {
        e.preventDefault();
        props.onContextMenu?.(e, participant);
      }}
    >
      <div
        className={clsx('participant-tile__face', speaking && 'participant-tile__face--speaking')}
        style={{ width: size, height: size }}
      >
        {showCamera && camera.track ? (
          <VideoTrack
            trackRef={{ participant, publication: camera, source: Track.Source.Camera }}
            className="participant-tile__video"
          />
        ) : avatar ? (
          <img className="participant-tile__avatar" src={avatar} alt="" draggable={false} />
        ) : (
          <span className="participant-tile__initial" style={{ fontSize: size * 0.4 }}>
            {(name[0] ?? '?').toUpperCase()}
          </span>
        )}
        {muted && (
          <span className="participant-tile__muted" aria-label="muted">
            <MicIcon size={12} />
          </span>
        )}
      </div>
      <span className="participant-tile__name">{name}</span>
      {speaking ? (
        <span className="participant-tile__state participant-tile__state--speaking">Konusuyor</span>
      ) : (
        muted && <span className="participant-tile__state">Sessiz</span>
      )}
      {activity && <span className="participant-tile__activity">{activity}</span>}
    </div>
  );
}
