import { DecoratedAvatar } from '../../profile/DecoratedAvatar';
import type { ParticipantInfo } from '../useVoiceStore';

export interface VoiceIslandCardProps {
  channelName: string;
  participants: string[];
  info: Record<string, ParticipantInfo>;
  onGo: () => void;
  onRowMenu: (userId: string, x: number, y: number) => void;
  onPointerEnter: () => void;
  onPointerLeave: () => void;
}

const nameOf = (info: Record<string, ParticipantInfo>, userId: string) =>
  info[userId]?.name ?? userId.slice(0, 8);

/** The card above the voice island: the channel, its participants and "Kanala Git". */
export function VoiceIslandCard(props: VoiceIslandCardProps) {
  return (
    <div
      className="voice-island-card"
      role="dialog"
      aria-label={props.channelName}
      onMouseEnter={props.onPointerEnter}
      onMouseLeave={props.onPointerLeave}
    >
      <div className="voice-island-card__head">
        <span>{props.channelName}</span>
        <span className="voice-island-card__count">{props.participants.length} katılımcı</span>
      </div>
      <ul className="voice-island-card__list">
        {props.participants.map((userId) => (
          <li
            key={userId}
            className="voice-island-card__row"
            onContextMenu={(e) => {
              e.preventDefault();
              props.onRowMenu(userId, e.clientX, e.clientY);
            }}
          >
            <DecoratedAvatar
              src={props.info[userId]?.avatarUrl}
              alt={nameOf(props.info, userId)}
              size="xs"
            />
            <span>{nameOf(props.info, userId)}</span>
          </li>
        ))}
      </ul>
      <button type="button" className="voice-island-card__go" onClick={props.onGo}>
        Kanala Git
      </button>
    </div>
  );
}
