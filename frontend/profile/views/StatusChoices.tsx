import { sendPresence } from '../../realtime/presence';
import { useAuthStore } from '../../session/useAuthStore';
import type { UserStatus } from '../../session/types';
import { useT } from '../../shell/i18n/useT';
import { profileService } from '../profileService';
import { STATUS_OPTIONS } from '../statusOptions';

/** One button per status; the chosen one is saved, then sent to the realtime connection. */
export function StatusChoices() {
  const t = useT();
  const user = useAuthStore((s) => s.user);
  const current = user?.status ?? 'ONLINE';

  const choose = async (status: UserStatus) => {
    if (!user) return;
    try {
      await profileService.setStatus(user.id, status);
    } catch {
      return;
    }
    useAuthStore.getState().updateUser({ status });
    sendPresence(status);
  };

  return (
    <section className="own-profile__statuses">
      <h4>{t('userPanel.setStatus')}</h4>
      {STATUS_OPTIONS.map((option) => (
        <button
          key={option.value}
          type="button"
          className="own-profile__status"
          aria-pressed={current === option.value}
          onClick={() => void choose(option.value)}
        >
          <span className="profile-status-dot" style={{ background: option.color }} />
          {t(option.labelKey)}
        </button>
      ))}
    </section>
  );
}
