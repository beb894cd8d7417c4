import type { ChannelType } from '../types';
import { GridIcon, HashIcon, MegaphoneIcon, SpeakerIcon, VideoIcon } from './dashboardIcons';

export interface ChannelTypeIconProps {
  type: ChannelType;
  icon?: string | null;
}

/** The channel's own emoji, else the sign of its kind. */
export function ChannelTypeIcon({ type, icon }: ChannelTypeIconProps) {
  if (icon) return <span className="channel-type-icon">{icon}</span>;
  const Icon =
    type === 'VOICE'
      ? SpeakerIcon
      : type === 'VIDEO'
        ? VideoIcon
        : type === 'ANNOUNCEMENT'
          ? MegaphoneIcon
          : type === 'BOARD'
            ? GridIcon
            : HashIcon;
  return (
    <span className="channel-type-icon" data-type={type}>
      <Icon />
    </span>
  );
}
