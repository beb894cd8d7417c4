import { useState } from 'react';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { profileService } from '../profileService';

export const MAX_CUSTOM_STATUS = 128;

/** The custom status of the signed-in user, shown or edited in place. */
export function CustomStatusEditor() {
  const t = useT();
  const current = useAuthStore((s) => s.user?.customStatus ?? null);
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState('');
  const [busy, setBusy] = useState(false);

  const save = async (value: string | null) => {
    setBusy(true);
    try {
      await profileService.setCustomStatus(value);
      useAuthStore.getState().updateUser({ customStatus: value });
      if (value === null) setText('');
      setEditing(false);
    } catch {
      toast.error(t('common.error'));
    } finally {
      setBusy(false);
    }
  };
  const saveTyped = () => void save(text.trim() === '' ? null : text.trim());

  if (!editing) {
    return (
      <div className="own-profile__custom">
        {current && <p className="own-profile__custom-text">{current}</p>}
        <button
          type="button"
          className="btn btn--ghost btn--sm"
          onClick={() => {
            setText(current ?? '');
            setEditing(true);
          }}
        >
          {t('customStatus.setStatus')}
        </button>
      </div>
    );
  }
  return (
    <div className="own-profile__custom">
      <input
        className="field__control"
        autoFocus
        value={text}
        maxLength={MAX_CUSTOM_STATUS}
        placeholder={t('customStatus.placeholder')}
        aria-label={t('customStatus.setStatus')}
        onChange={(e) => setText(e.target.value.slice(0, MAX_CUSTOM_STATUS))}
        onKeyDown={(e) => {
          if (e.key === 'Enter') saveTyped();
        }}
      />
      <div className="own-profile__custom-buttons">
        <button
          type="button"
          className="btn btn--primary btn--sm"
          disabled={busy}
          onClick={saveTyped}
        >
          {t('common.save')}
        </button>
        {current && (
          <button
            type="button"
            className="btn btn--secondary btn--sm"
            disabled={busy}
            onClick={() => void save(null)}
          >
            {t('customStatus.clearStatus', 'Clear')}
          </button>
        )}
        <button
          type="button"
          className="btn btn--ghost btn--sm"
          disabled={busy}
          onClick={() => setEditing(false)}
        >
          {t('common.cancel')}
        </button>
      </div>
    </div>
  );
}
