import { useState } from 'react';
import { useAuthStore } from '../../session/useAuthStore';
import { useT } from '../../shell/i18n/useT';
import { AccountFields } from '../account/AccountFields';
import { AccountHeader } from '../account/AccountHeader';
import { AccountStatusTab } from '../account/AccountStatusTab';
import { DataDownload } from '../account/DataDownload';
import { DeleteAccount } from '../account/DeleteAccount';
import { PasswordChange } from '../account/PasswordChange';
import { SecurityExtras } from '../account/SecurityExtras';
import { SessionList } from '../account/SessionList';
import { SettingsSection } from '../controls/SettingsSection';
import '../account/account.css';
import type { SettingsPanelProps } from './panelProps';

type InnerTab = 'security' | 'status';

/** The account itself: names and e-mail, password, sessions, data and deletion. */
export function AccountSettings({ onSelectTab }: SettingsPanelProps) {
  const t = useT();
  const user = useAuthStore((s) => s.user);
  const [tab, setTab] = useState<InnerTab>('security');
  if (!user) return null;

  const tabButton = (key: InnerTab, label: string) => (
    <button
      type="button"
      role="tab"
      aria-selected={tab === key}
      className={`account-tabs__tab${tab === key ? ' account-tabs__tab--on' : ''}`}
      onClick={() => setTab(key)}
    >
      {label}
    </button>
  );

  return (
    <div className="account-panel">
      <AccountHeader user={user} onEditProfile={() => onSelectTab('profile')} />
      <div className="account-tabs" role="tablist">
        {tabButton('security', t('account.securityTab'))}
        {tabButton('status', t('account.statusTab'))}
      </div>
      {tab === 'security' ? (
        <>
          <AccountFields user={user} />
          <SettingsSection title={t('account.passwordAuth')}>
            <PasswordChange />
            <SecurityExtras />
          </SettingsSection>
          <SessionList canRevokeCurrent={false} />
          <DataDownload />
          <DeleteAccount />
        </>
      ) : (
        <AccountStatusTab status={user.status} />
      )}
    </div>
  );
}
