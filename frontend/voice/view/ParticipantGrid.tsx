import clsx from 'clsx';
import type { Participant } from 'livekit-client';
import type { MouseEvent } from 'react';
import { useT } from '../../shell/i18n/useT';
import { roomName } from '../room/names';
import { shownParticipant, useVoiceMembers } from '../serverView';
import { gridLayout } from './layout';
import { ParticipantTile } from './ParticipantTile';

export interface ParticipantGridProps {
  participants: Participant[];
  /** A fixed tile size (the strip under a share preview); else by the count. */
  tileSize?: number;
  onTileClick?: (e: MouseEvent, participant: Participant) => void;
  onTileMenu?: (e: MouseEvent, participant: Participant) => void;
}

export function ParticipantGrid({
  participants,
  tileSize,
  onTileClick,
  onTileMenu,
}: ParticipantGridProps) {
  const t = useT();
  const members = useVoiceMembers();
  if (participants.length === 0) {
    return <p className="participant-grid__empty">{t('voice.noOneInChannel')}</p>;
  }
  const layout = gridLayout(participants.length);
  const size = tileSize ?? layout.avatar;
  return (
    <div
      className={clsx('participant-grid', `participant-grid--${tileSize ? 'row' : layout.columns}`)}
      style={{ gap: tileSize ? 12 : layout.gap }}
    >
      {participants.map((participant) => {
        const shown = shownParticipant(members, participant.identity, roomName(participant));
        return (
          <ParticipantTile
            key={participant.identity}
            participant={participant}
            name={shown.name}
            avatarUrl={shown.avatarUrl}
            member={shown.member}
            size={size}
            onClick={onTileClick}
            onContextMenu={onTileMenu}
          />
        );
      })}
    </div>
  );
}
