import { isHostRuntime } from '../../shell/host/host';
import { useT } from '../../shell/i18n/useT';
import { DataDownload } from '../account/DataDownload';
import { DeleteAccount } from '../account/DeleteAccount';
import { PreferenceToggle } from '../controls/PreferenceToggle';
import { SettingsSection } from '../controls/SettingsSection';
import '../account/account.css';
import type { SettingsPanelProps } from './panelProps';

/** The documents the panel links to, in the order shown. */
export const LEGAL_LINKS = [
  { path: '/legal/kvkk', title: 'legal.kvkk.title' },
  { path: '/legal/privacy', title: 'legal.privacy.title' },
  { path: '/legal/terms', title: 'legal.terms.title' },
  { path: '/legal/community-guidelines', title: 'legal.communityGuidelines.title' },
  { path: '/legal/cookies', title: 'legal.cookies.title' },
  { path: '/legal/distance-sales', title: 'legal.distanceSales.title' },
] as const;

/** Online status, the legal documents, the data download and the deletion request. */
export function DataPrivacySettings({ onLeave }: SettingsPanelProps) {
  const t = useT();
  // The host has one window: the document shows in it once the dialog is closed, and its way
  // back returns here. A browser opens it beside the app.
  const openDocument = (path: string) => {
    if (isHostRuntime) onLeave(path, { comeBack: true });
    else window.open(path, '_blank', 'noopener');
  };
  return (
    <div className="account-panel">
      <SettingsSection>
        <PreferenceToggle
          field="showOnlineStatus"
          setter="setShowOnlineStatus"
          label={t('settings.showOnline')}
        />
      </SettingsSection>
      <SettingsSection title={t('settings.legalDocuments', 'Yasal Belgeler')}>
        <div className="account-legal">
          {LEGAL_LINKS.map((doc) => (
            <button
              key={doc.path}
              type="button"
              className="account-legal__link"
              onClick={() => openDocument(doc.path)}
            >
              {t(doc.title)}
            </button>
          ))}
        </div>
      </SettingsSection>
      <DataDownload />
      <DeleteAccount />
    </div>
  );
}
