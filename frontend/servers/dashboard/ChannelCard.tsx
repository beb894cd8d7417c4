import clsx from 'clsx';
import type { MouseEvent } from 'react';
import { useChannelFrame } from '../../profile/channelFrames';
import type { BoardPost } from '../boards/types';
import { isVoiceChannelType, type Channel } from '../types';
import { useServerStore } from '../useServerStore';
import { BoardChannelCard } from './BoardChannelCard';
import { ChannelTypeIcon } from './ChannelTypeIcon';
import { TextChannelCard } from './TextChannelCard';
import { VoiceChannelCard } from './VoiceChannelCard';

export interface ChannelCardProps {
  channel: Channel;
  onClick: () => void;
  onDoubleClick: () => void;
  onContextMenu: (event: MouseEvent) => void;
  onExpand: () => void;
  selected: boolean;
  /** The layout is being edited: the card moves and resizes, and its own controls rest. */
  editMode: boolean;
  serverFrameEffect: string | null;
  boardPosts: BoardPost[] | undefined;
  boardLoading: boolean;
  onCreatePost: () => void;
  onVote: (optionIdx: number) => void;
  onToggleCheck: (itemIdx: number) => void;
}

/** One channel's card on the dashboard, by kind: compact, voice, board, or text. */
export function ChannelCard(props: ChannelCardProps) {
  const { channel, selected } = props;
  const unread = useServerStore((s) => s.unreadCounts[channel.id] ?? 0);
  const voice = isVoiceChannelType(channel.type);
  const compact = !voice && !!channel.minHeight && channel.minHeight < 70;
  const [frameRef, frame] = useChannelFrame<HTMLDivElement>(
    channel.frameEffect ?? props.serverFrameEffect,
  );
  const glow = channel.cardColor ? { boxShadow: `0 0 20px ${channel.cardColor}15` } : undefined;

  let body;
  if (compact)
    body = (
      <div className="channel-card__compact" data-unread={unread > 0 || undefined}>
        <ChannelTypeIcon type={channel.type} icon={channel.icon} />
        <span className="channel-card__name" style={{ color: channel.textColor ?? undefined }}>
          {channel.name}
        </span>
        {unread > 0 && <span className="channel-card__badge">{unread > 99 ? '99+' : unread}</span>}
      </div>
    );
  else if (voice) body = <VoiceChannelCard channel={channel} editMode={props.editMode} />;
  else if (channel.type === 'BOARD')
    body = (
      <BoardChannelCard
        channel={channel}
        posts={props.boardPosts}
        loading={props.boardLoading}
        onCreatePost={props.onCreatePost}
        onVote={props.onVote}
        onToggleCheck={props.onToggleCheck}
      />
    );
  else
    body = (
      <TextChannelCard
        channel={channel}
        selected={selected}
        unread={unread}
        onExpand={props.onExpand}
      />
    );

  return (
    <div
      ref={frameRef}
      className={clsx('channel-card', frame)}
      data-kind={compact ? 'compact' : channel.type}
      data-selected={selected || undefined}
      data-editing={props.editMode || undefined}
      style={glow}
      onClick={props.onClick}
      onDoubleClick={props.onDoubleClick}
      onContextMenu={props.onContextMenu}
    >
      {body}
    </div>
  );
}
