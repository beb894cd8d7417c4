import { useAuthStore } from '../../session/useAuthStore';
import { useT } from '../../shell/i18n/useT';
import { wearsDecorations } from '../views/DecorationBadge';
import { ProfileCardBody } from '../views/ProfileCardBody';
import type { EquippedItems } from './useEquippedItems';
import type { ProfileForm } from './useProfileForm';

export interface ProfilePreviewCardProps {
  form: ProfileForm;
  items: EquippedItems;
}

/** What the profile popover would show with the unsaved form. */
export function ProfilePreviewCard({ form, items }: ProfilePreviewCardProps) {
  const t = useT();
  const status = useAuthStore((s) => s.user?.status ?? 'ONLINE');
  return (
    <section className="profile-preview" aria-label={t('profile.profilePreview')}>
      <h3>{t('profile.profilePreview')}</h3>
      <div className="profile-preview__card">
        <ProfileCardBody
          badge={wearsDecorations(items, { countBubble: false })}
          profile={{
            ...items,
            username: form.username,
            displayName: form.displayName || null,
            avatarUrl: form.avatarUrl,
            bio: form.bio || null,
            bannerColor: form.bannerColor,
            status,
            customStatus: null,
          }}
        />
      </div>
    </section>
  );
}
