import { useT } from '../../shell/i18n/useT';
import { profileStatusKey, statusDotColor } from './statusLabels';

/** The status dot and its label, as the popover and the side panel show it. */
export function StatusLine({ status }: { status: string | null | undefined }) {
  const t = useT();
  return (
    <div className="profile-card__status">
      <span
        className="profile-status-dot"
        style={{ background: statusDotColor(status) }}
        aria-hidden="true"
      />
      <span>{t(profileStatusKey(status))}</span>
    </div>
  );
}
