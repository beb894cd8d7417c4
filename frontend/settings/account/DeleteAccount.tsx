import { useState, type FormEvent } from 'react';
import { PasswordField } from '../../session/PasswordField';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Modal } from '../../shell/ui/Modal';
import { accountApi, failureText, unanswered } from './accountApi';

/** "Delete Account": a confirmation dialog that asks for the password when the account has one. */
export function DeleteAccount() {
  const t = useT();
  const needsPassword = useAuthStore((s) => s.user?.hasPassword !== false);
  const [open, setOpen] = useState(false);
  const [password, setPassword] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);

  const close = () => {
    setOpen(false);
    setPassword('');
    setError('');
  };

  const confirm = async (event: FormEvent) => {
    event.preventDefault();
    if (busy || (needsPassword && !password)) return;
    setBusy(true);
    setError('');
    try {
      await accountApi.requestDeletion(needsPassword ? password : '');
      toast.success(t('account.deletionScheduled'));
      close();
    } catch (failure) {
      // Nothing is cleared: the dialog keeps the password for another try.
      setError(unanswered(failure) ? t('common.offline') : failureText(failure));
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="settings-section account-card account-card--danger">
      <h3 className="settings-section__title">{t('account.deleteTitle')}</h3>
      <p className="settings-note">{t('account.deleteDesc')}</p>
      <Button variant="danger" onClick={() => setOpen(true)}>
        {t('account.deleteButton')}
      </Button>
      <Modal open={open} onClose={close} title={t('account.deleteConfirmTitle')} width="sm">
        <form onSubmit={(e) => void confirm(e)}>
          <p className="settings-note">{t('account.deleteConfirmDesc')}</p>
          {needsPassword ? (
            <PasswordField
              id="account-delete-password"
              autoComplete="current-password"
              label={t('account.confirmPassword')}
              value={password}
              onChange={setPassword}
            />
          ) : (
            <p className="settings-note">
              {t('account.oauthDeleteInfo', 'OAuth hesabiniz sifre gerektirmeden silinecek.')}
            </p>
          )}
          {error && (
            <p className="account-error" role="alert">
              {error}
            </p>
          )}
          <div className="account-actions">
            <Button variant="secondary" onClick={close}>
              {t('common.cancel')}
            </Button>
            <Button type="submit" variant="danger" disabled={busy || (needsPassword && !password)}>
              {t('account.confirmDelete')}
            </Button>
          </div>
        </form>
      </Modal>
    </section>
  );
}
