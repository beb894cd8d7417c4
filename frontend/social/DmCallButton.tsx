import { useT } from '../shell/i18n/useT';
import { Tooltip } from '../shell/ui/Tooltip';
import { PhoneIcon } from './socialIcons';

export interface DmCallButtonProps {
  dmChannelId: string;
  /** Starts a call of the DM; without it the button stays disabled. */
  onCall?: (dmChannelId: string) => void;
  /** A call of this DM is calling or active. */
  busy?: boolean;
}

/** The conversation header's call button. */
export function DmCallButton({ dmChannelId, onCall, busy = false }: DmCallButtonProps) {
  const t = useT();
  const label = t('dmCall.startCall');
  return (
    <Tooltip content={label}>
      <button
        type="button"
        className="icon-button dm-header__button"
        aria-label={label}
        disabled={busy || !onCall}
        onClick={() => onCall?.(dmChannelId)}
      >
        <PhoneIcon size={18} />
      </button>
    </Tooltip>
  );
}
