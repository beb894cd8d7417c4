import { Suspense, useState } from 'react';
import { Spinner } from '../../shell/ui/Spinner';
import type { ParticipantMenuTarget } from '../../voice/menu/VoiceParticipantMenu';
import { useMicCheckedJoin } from '../../voice/useMicCheckedJoin';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { leaveVoice } from '../../voice/voiceSession';
import type { Channel } from '../types';
import { useServerStore } from '../useServerStore';
import { CardAvatar } from './CardAvatar';
import { personOf, useMembers } from './cardPeople';
import { ChannelTypeIcon } from './ChannelTypeIcon';
import { VoiceParticipantMenu } from './lazyDashboardParts';

const NO_ONE: string[] = [];
const SHOWN = 5;
// The card's join and leave read the same in every language.
const JOIN_TEXT = 'Katıl';
const LEAVE_TEXT = 'Ayrıl';

/** A voice or video card: who is inside, and the join or leave button. */
export function VoiceChannelCard({
  channel,
  editMode = false,
}: {
  channel: Channel;
  /** The layout is being edited: join, leave and the participant menu rest. */
  editMode?: boolean;
}) {
  const members = useMembers();
  const inside = useServerStore((s) => s.voiceChannelParticipants[channel.id] ?? NO_ONE);
  const connectedHere = useVoiceStore(
    (s) => s.isConnected && s.activeVoiceChannelId === channel.id,
  );
  const connecting = useVoiceStore((s) => s.connectingToChannelId === channel.id);
  const speaker = useVoiceStore((s) => s.activeSpeakerId);
  const muted = useVoiceStore((s) => s.mutedParticipants);
  const { join, modal } = useMicCheckedJoin();
  const [menu, setMenu] = useState<ParticipantMenuTarget | null>(null);

  return (
    <div className="channel-card__voice" data-connected={connectedHere || undefined}>
      <div className="channel-card__head">
        <span data-active={inside.length > 0 || undefined}>
          <ChannelTypeIcon type={channel.type} icon={channel.icon} />
        </span>
        <span className="channel-card__name" style={{ color: channel.textColor ?? undefined }}>
          {channel.name}
        </span>
        <span className="channel-card__count">{inside.length}</span>
      </div>
      {channel.topic && <div className="channel-card__topic">{channel.topic}</div>}
      <ul className="channel-card__participants">
        {inside.slice(0, SHOWN).map((userId) => {
          const person = personOf(members, userId);
          return (
            <li
              key={userId}
              data-user-id={userId}
              onContextMenu={(e) => {
                e.preventDefault();
                e.stopPropagation();
                if (editMode) return;
                setMenu({
                  userId,
                  displayName: person.name,
                  avatarUrl: person.avatarUrl,
                  // Only the room the user is in tells who is muted.
                  isMuted: connectedHere && muted.includes(userId),
                  x: e.clientX,
                  y: e.clientY,
                });
              }}
            >
              <CardAvatar person={person} ring={connectedHere && speaker === userId} />
              <span>{person.name}</span>
            </li>
          );
        })}
      </ul>
      {inside.length > SHOWN && <div>{`+${inside.length - SHOWN} kişi daha`}</div>}
      {connectedHere ? (
        <button
          type="button"
          className="btn btn--danger btn--sm"
          onClick={(e) => {
            e.stopPropagation();
            if (!editMode) leaveVoice('card');
          }}
        >
          {LEAVE_TEXT}
        </button>
      ) : (
        <button
          type="button"
          className="btn btn--primary btn--sm"
          disabled={connecting}
          onClick={(e) => {
            e.stopPropagation();
            if (!editMode) join(channel.id);
          }}
        >
          {connecting && <Spinner size={14} />}
          {JOIN_TEXT}
        </button>
      )}
      {modal}
      {menu && (
        <Suspense fallback={null}>
          <VoiceParticipantMenu {...menu} onClose={() => setMenu(null)} />
        </Suspense>
      )}
    </div>
  );
}
