import { useState } from 'react';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { accountApi, exportFileName, saveExport, unanswered } from './accountApi';

/** "Download My Data": the API's export saved as a JSON file. */
export function DataDownload() {
  const t = useT();
  const username = useAuthStore((s) => s.user?.username);
  const [busy, setBusy] = useState(false);

  const download = async () => {
    setBusy(true);
    try {
      const bytes = await accountApi.exportData();
      await saveExport(bytes, exportFileName(username));
      toast.success(t('account.exportSuccess'));
    } catch (error) {
      toast.error(unanswered(error) ? t('common.offline') : t('account.exportError'));
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="settings-section account-card">
      <h3 className="settings-section__title">{t('account.exportTitle')}</h3>
      <p className="settings-note">{t('account.exportDesc')}</p>
      <Button variant="secondary" loading={busy} onClick={() => void download()}>
        {t('account.exportButton')}
      </Button>
    </section>
  );
}
