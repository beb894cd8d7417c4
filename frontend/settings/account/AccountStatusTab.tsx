import type { UserStatus } from '../../session/types';
import { useT } from '../../shell/i18n/useT';

const PRESENCES = [
  { status: 'ONLINE', label: 'status.online', desc: 'account.statusOnlineDesc' },
  { status: 'IDLE', label: 'status.idle', desc: 'account.statusIdleDesc' },
  { status: 'DO_NOT_DISTURB', label: 'status.dnd', desc: 'account.statusDndDesc' },
  { status: 'OFFLINE', label: 'status.invisible', desc: 'account.statusInvisibleDesc' },
] as const;

const DURATIONS = ['manual', '1h', '4h', 'today'] as const;

/**
 * The status overview. Status and custom status are set from the own profile in the user
 * panel; these controls only show the choices.
 */
export function AccountStatusTab({ status }: { status: UserStatus | undefined }) {
  const t = useT();
  return (
    <div className="account-status">
      <div className="field">
        <label className="field__label" htmlFor="account-custom-status">
          {t('account.customStatus')}
        </label>
        <div className="account-status__custom">
          <input
            id="account-custom-status"
            className="field__control"
            placeholder={t('account.statusPlaceholder')}
            readOnly
          />
          <button type="button" className="account-status__emoji" tabIndex={-1}>
            😊
          </button>
        </div>
        <p className="field__hint">{t('account.statusHint')}</p>
      </div>
      <ul className="account-status__choices">
        {PRESENCES.map((p) => (
          <li key={p.status} className="account-status__choice">
            <span
              className={`account-status__dot account-status__dot--${p.status.toLowerCase()}`}
            />
            <div>
              <span className="account-extras__title">{t(p.label)}</span>
              <p className="settings-note">{t(p.desc)}</p>
            </div>
            {status === p.status && (
              <span className="account-status__tick" aria-label="✓">
                ✓
              </span>
            )}
          </li>
        ))}
      </ul>
      <div className="field">
        <label className="field__label" htmlFor="account-status-duration">
          {t('account.statusDuration')}
        </label>
        <select id="account-status-duration" className="field__control" defaultValue="manual">
          {DURATIONS.map((d) => (
            <option key={d} value={d}>
              {t(`account.duration.${d}`)}
            </option>
          ))}
        </select>
      </div>
    </div>
  );
}
