import { useRef, useState } from 'react';
import { getApiErrorReason } from '../../session/apiErrors';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { FileChooser } from '../../shell/ui/FileChooser';
import { Spinner } from '../../shell/ui/Spinner';
import { useSubscriptionStore } from '../../shop/useSubscriptionStore';
import { profileService } from '../profileService';
import { allowsBannerPhoto } from './planRules';
import { BANNER_TYPES } from './profileRules';

export interface CustomBannerSectionProps {
  bannerUrl: string | null | undefined;
  onChanged: () => void;
}

/** The banner photo: upload and removal on the plans that allow it, a note on the others. */
export function CustomBannerSection({ bannerUrl, onChanged }: CustomBannerSectionProps) {
  const t = useT();
  const plan = useSubscriptionStore((s) => s.plan);
  const input = useRef<HTMLInputElement>(null);
  const [busy, setBusy] = useState(false);

  const upload = async (file: File | undefined) => {
    if (!file) return;
    setBusy(true);
    try {
      await profileService.uploadBanner(file);
      toast.success(t('profile.bannerUploaded'));
      onChanged();
    } catch (error) {
      toast.error(getApiErrorReason(error) ?? t('common.error'));
    } finally {
      setBusy(false);
    }
  };
  const remove = async () => {
    setBusy(true);
    try {
      await profileService.removeBanner();
      toast.success(t('profile.bannerRemoved'));
      onChanged();
    } catch {
      toast.error(t('common.error'));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="profile-field">
      <span className="profile-field__label">{t('profile.customBanner')}</span>
      {allowsBannerPhoto(plan) ? (
        <div className="profile-field__row">
          <button
            type="button"
            className="btn btn--secondary btn--sm"
            disabled={busy}
            onClick={() => input.current?.click()}
          >
            {busy ? (
              <>
                <Spinner size={14} /> {t('common.uploading')}
              </>
            ) : (
              t('profile.uploadBanner')
            )}
          </button>
          {bannerUrl && (
            <button
              type="button"
              className="btn btn--ghost btn--sm"
              disabled={busy}
              onClick={() => void remove()}
            >
              {t('profile.removeBanner')}
            </button>
          )}
          <FileChooser
            ref={input}
            accept={BANNER_TYPES.join(',')}
            data-testid="banner-input"
            onPick={(file) => void upload(file)}
          />
        </div>
      ) : (
        <p className="profile-hint">⚡ {t('profile.bannerOrbelsRequired')}</p>
      )}
    </div>
  );
}
