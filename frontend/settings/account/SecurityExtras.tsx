import { useT } from '../../shell/i18n/useT';

const ROWS = [
  { title: 'account.enable2fa' },
  { title: 'account.authenticatorApp', desc: 'account.authenticatorDesc' },
  { title: 'account.securityKeys', desc: 'account.securityKeysDesc' },
] as const;

/** Sign-in protections still to come, shown without actions. */
export function SecurityExtras() {
  const t = useT();
  return (
    <ul className="account-extras">
      {ROWS.map((row) => (
        <li key={row.title} className="account-extras__row">
          <div>
            <span className="account-extras__title">{t(row.title)}</span>
            {'desc' in row && <p className="settings-note">{t(row.desc)}</p>}
          </div>
          <span className="settings-soon">{t('settings.soon')}</span>
        </li>
      ))}
    </ul>
  );
}
