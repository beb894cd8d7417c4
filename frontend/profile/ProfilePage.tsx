import { useAuthStore } from '../session/useAuthStore';
import { useT } from '../shell/i18n/useT';
import { AccountCard, MyServersCard } from './editor/AccountCards';
import { AvatarUploader } from './editor/AvatarUploader';
import { BannerColorField } from './editor/BannerColorField';
import { CustomBannerSection } from './editor/CustomBannerSection';
import { DecorationSlots } from './editor/DecorationSlots';
import { ProfilePreviewCard } from './editor/ProfilePreviewCard';
import { ProfileTextFields } from './editor/ProfileTextFields';
import { SubscriptionCard } from './editor/SubscriptionCard';
import { useEquippedItems } from './editor/useEquippedItems';
import { useProfileForm } from './editor/useProfileForm';
import { useLongDate } from './views/profileDates';
import { profileStatusKey, statusDotColor } from './views/statusLabels';
import './editor/profileEditor.css';
import './views/profileViews.css';

/** The editor's read-only status; a status other than the four chosen ones reads as online. */
function EditorStatus() {
  const t = useT();
  const raw = useAuthStore((s) => s.user?.status);
  const status = raw === 'IDLE' || raw === 'DO_NOT_DISTURB' || raw === 'OFFLINE' ? raw : 'ONLINE';
  return (
    <div className="profile-field">
      <span className="profile-field__label">{t('profile.status')}</span>
      <span className="profile-card__status">
        <span className="profile-status-dot" style={{ background: statusDotColor(status) }} />
        {t(profileStatusKey(status))}
      </span>
    </div>
  );
}

/** The signed-in user's profile editor with a live preview. */
export function ProfilePage() {
  const t = useT();
  const longDate = useLongDate();
  const { form, errors, isSaving, isDirty, setField, save, cancel } = useProfileForm();
  const { items, reload } = useEquippedItems();
  return (
    <div className="profile-page">
      <h1>{t('profile.editProfile')}</h1>
      <div className="profile-page__columns">
        <div className="profile-page__editor">
          <div className="profile-field">
            <span className="profile-field__label">{t('profile.avatar')}</span>
            <AvatarUploader
              avatarUrl={form.avatarUrl}
              name={form.displayName || form.username}
              decoration={items.activeAvatarDecoration}
              onUploaded={(url) => setField('avatarUrl', url)}
            />
          </div>
          <BannerColorField
            value={form.bannerColor}
            error={errors.bannerColor}
            onChange={(value) => setField('bannerColor', value)}
          />
          <CustomBannerSection bannerUrl={items.bannerUrl} onChanged={() => void reload()} />
          <ProfileTextFields form={form} errors={errors} setField={setField} />
          <DecorationSlots items={items} onChanged={() => void reload()} />
          <EditorStatus />
          {isDirty && <p className="profile-page__dirty">{t('profile.unsavedChanges')}</p>}
          <div className="profile-field__row">
            <button
              type="button"
              className="btn btn--primary btn--md"
              disabled={!isDirty || isSaving}
              onClick={() => void save()}
            >
              {t('common.save')}
            </button>
            <button
              type="button"
              className="btn btn--ghost btn--md"
              disabled={!isDirty}
              onClick={cancel}
            >
              {t('common.cancel')}
            </button>
          </div>
        </div>
        <div className="profile-page__preview">
          <ProfilePreviewCard form={form} items={items} />
        </div>
      </div>
      <SubscriptionCard />
      <MyServersCard />
      <section className="profile-box">
        <h3>{t('profile.memberSince')}</h3>
        <p>{longDate(items.createdAt) || '—'}</p>
      </section>
      <AccountCard />
    </div>
  );
}
