import clsx from 'clsx';
import { useRef, useState, type DragEvent } from 'react';
import { uploadFile } from '../../chat/uploadFile';
import { useServerStore } from '../../servers/useServerStore';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { useSubscriptionStore } from '../../shop/useSubscriptionStore';
import { FileChooser } from '../../shell/ui/FileChooser';
import { Spinner } from '../../shell/ui/Spinner';
import { DecoratedAvatar } from '../DecoratedAvatar';
import type { CosmeticItem } from '../cosmetics/types';
import { profileService } from '../profileService';
import { avatarTypesFor, lowestAnimatedAvatarPlan } from './planRules';
import { GIF_TYPE, MAX_UPLOAD_BYTES } from './profileRules';

export interface AvatarUploaderProps {
  avatarUrl: string | null;
  name: string;
  decoration?: CosmeticItem | null;
  onUploaded: (url: string) => void;
}

/** The avatar, replaced at once by a picked or dropped picture. */
export function AvatarUploader({ avatarUrl, name, decoration, onUploaded }: AvatarUploaderProps) {
  const t = useT();
  const plan = useSubscriptionStore((s) => s.plan);
  const input = useRef<HTMLInputElement>(null);
  const [preview, setPreview] = useState<string | null>(null);
  const animatedText = t('profile.animatedAvatarRequired', { plan: lowestAnimatedAvatarPlan() });

  const take = async (file: File | undefined) => {
    if (!file) return;
    if (!avatarTypesFor(plan).includes(file.type)) {
      toast.error(file.type === GIF_TYPE ? animatedText : t('settings.avatarTypeError'));
      return;
    }
    if (file.size > MAX_UPLOAD_BYTES) {
      toast.error(t('settings.avatarSizeError'));
      return;
    }
    const user = useAuthStore.getState().user;
    if (!user) return;
    const local = URL.createObjectURL(file);
    setPreview(local);
    try {
      const { url } = await uploadFile(file);
      await profileService.updateProfile(user.id, { avatarUrl: url });
      useAuthStore.getState().updateUser({ avatarUrl: url });
      // The member lists (and the messages drawn from them) show the new picture at once.
      useServerStore.getState().updateMemberDecorations(user.id, { avatarUrl: url });
      onUploaded(url);
      toast.success(t('settings.avatarUpdated'));
    } catch {
      toast.error(t('settings.avatarUploadError'));
    } finally {
      URL.revokeObjectURL(local);
      setPreview(null);
    }
  };

  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    void take(event.dataTransfer.files[0]);
  };

  return (
    <div className="avatar-uploader">
      <button
        type="button"
        // An animated ring reaches half the avatar's size past its edge: the face keeps that
        // room, so the ring never runs over the button and its hints.
        className={clsx(
          'avatar-uploader__face',
          decoration?.styleConfig?.avatarDecoEffect && 'avatar-uploader__face--ring',
        )}
        onClick={() => input.current?.click()}
        onDragOver={(e) => e.preventDefault()}
        onDrop={onDrop}
        aria-label={t('settings.changeAvatar')}
        aria-busy={preview !== null}
      >
        {preview ? (
          <span className="avatar-uploader__preview">
            <img src={preview} alt="" />
            <Spinner size={24} />
          </span>
        ) : (
          <DecoratedAvatar src={avatarUrl} alt={name} size="xl" decoration={decoration} />
        )}
      </button>
      <FileChooser
        ref={input}
        accept="image/jpeg,image/png,image/gif"
        data-testid="avatar-input"
        onPick={(file) => void take(file)}
      />
      <div>
        <button
          type="button"
          className="btn btn--secondary btn--sm"
          onClick={() => input.current?.click()}
        >
          {t('settings.changeAvatar')}
        </button>
        <p className="profile-hint">{t('settings.avatarHint')}</p>
        <p className="profile-hint">{animatedText}</p>
      </div>
    </div>
  );
}
