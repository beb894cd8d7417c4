import { useT } from '../../shell/i18n/useT';
import { CHANNEL_ICON_EMOJIS } from './channelTables';

export interface ChannelIconGridProps {
  hasIcon: boolean;
  /** An emoji, or null to return to the type icon. */
  onChoose: (icon: string | null) => void;
}

/** The channel icons, eight a row, and the way back to the type icon. */
export function ChannelIconGrid({ hasIcon, onChoose }: ChannelIconGridProps) {
  const t = useT();
  const title = t('server.selectIcon', 'Simge Seç');
  return (
    <div className="channel-icon-grid" role="group" aria-label={title}>
      <div className="channel-icon-grid__title">{title}</div>
      <div className="channel-icon-grid__cells">
        {CHANNEL_ICON_EMOJIS.map((emoji) => (
          <button key={emoji} type="button" aria-label={emoji} onClick={() => onChoose(emoji)}>
            {emoji}
          </button>
        ))}
      </div>
      {hasIcon && (
        <button type="button" className="channel-icon-grid__reset" onClick={() => onChoose(null)}>
          {t('server.resetIcon', 'Varsayılana Dön')}
        </button>
      )}
    </div>
  );
}
