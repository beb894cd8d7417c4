import { useT } from '../../shell/i18n/useT';
import { profileStatusKey, statusDotColor } from './statusLabels';

export interface StatusLineProps {
  status: string | null | undefined;
  /** What shows beside the dot; the status's own name when unset. */
  label?: string;
}

/** The status dot and its label, as the profile cards show it. */
export function StatusLine({ status, label }: StatusLineProps) {
  const t = useT();
  return (
    <div className="profile-card__status">
      <span
        className="profile-status-dot"
        style={{ background: statusDotColor(status) }}
        aria-hidden="true"
      />
      <span>{label ?? t(profileStatusKey(status))}</span>
    </div>
  );
}
