import { useState, type FormEvent } from 'react';
import type { SessionUser } from '../../session/types';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { accountApi, failureText, type AccountField } from './accountApi';
import { maskEmail } from './maskEmail';

const FIELDS = [
  { field: 'displayName', label: 'account.displayName' },
  { field: 'username', label: 'account.username' },
  { field: 'email', label: 'account.email' },
] as const;

/** Display name, username and e-mail, each edited on its own; one row open at a time. */
export function AccountFields({ user }: { user: SessionUser }) {
  const t = useT();
  const [open, setOpen] = useState<AccountField | null>(null);
  const [draft, setDraft] = useState('');
  const [saving, setSaving] = useState(false);
  const [showEmail, setShowEmail] = useState(false);

  const edit = (field: AccountField) => {
    setOpen(field);
    setDraft(user[field] ?? '');
  };

  const save = async (event: FormEvent) => {
    event.preventDefault();
    if (!open || saving) return;
    setSaving(true);
    try {
      await accountApi.updateField(open, draft);
      const latest = useAuthStore.getState().user ?? user;
      useAuthStore.getState().setUser({ ...latest, [open]: draft });
      toast.success(t('account.fieldUpdated'));
      setOpen(null);
    } catch (error) {
      toast.error(failureText(error));
    } finally {
      setSaving(false);
    }
  };

  const shown = (field: AccountField) => {
    if (field === 'displayName') return user.displayName || user.username;
    if (field === 'email') return showEmail ? user.email : maskEmail(user.email ?? '');
    return user[field];
  };

  return (
    <div className="account-fields">
      {FIELDS.map(({ field, label }) => (
        <div key={field} className="account-field">
          <div className="account-field__text">
            <span className="account-field__label">{t(label)}</span>
            {open === field ? (
              <form className="account-field__form" onSubmit={(e) => void save(e)}>
                <input
                  className="field__control"
                  aria-label={t(label)}
                  type={field === 'email' ? 'email' : 'text'}
                  value={draft}
                  autoFocus
                  onChange={(e) => setDraft(e.target.value)}
                />
                <Button type="submit" size="sm" disabled={saving}>
                  {saving ? '...' : t('common.save')}
                </Button>
                <Button size="sm" variant="ghost" onClick={() => setOpen(null)}>
                  {t('common.cancel')}
                </Button>
              </form>
            ) : (
              <span className="account-field__value">
                {shown(field)}
                {field === 'email' && (
                  <button
                    type="button"
                    className="settings-link"
                    onClick={() => setShowEmail((v) => !v)}
                  >
                    {showEmail ? t('account.hide') : t('account.show')}
                  </button>
                )}
              </span>
            )}
          </div>
          {open !== field && (
            <Button size="sm" variant="secondary" onClick={() => edit(field)}>
              {t('account.edit')}
            </Button>
          )}
        </div>
      ))}
      <div className="account-field">
        <div className="account-field__text">
          <span className="account-field__label">{t('account.phone')}</span>
          <span className="account-field__value">
            {t('account.notSet')} <span className="settings-soon">{t('settings.soon')}</span>
          </span>
        </div>
      </div>
    </div>
  );
}
