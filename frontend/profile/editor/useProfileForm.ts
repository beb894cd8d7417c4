import { useCallback, useMemo, useState } from 'react';
import { getApiErrorReason } from '../../session/apiErrors';
import { useAuthStore } from '../../session/useAuthStore';
import type { SessionUser } from '../../session/types';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { profileService, type ProfileChanges } from '../profileService';
import { BANNER_COLOR_SAVED, MAX_BIO, MAX_DISPLAY_NAME, USERNAME_PATTERN } from './profileRules';

export interface ProfileForm {
  displayName: string;
  username: string;
  bio: string;
  avatarUrl: string | null;
  bannerColor: string | null;
}

export type ProfileField = keyof ProfileForm;
export type ProfileErrors = Partial<Record<ProfileField, string>>;

const TEXT_FIELDS = ['displayName', 'username', 'bio', 'bannerColor'] as const;

export function formOf(user: SessionUser | null): ProfileForm {
  return {
    displayName: user?.displayName ?? '',
    username: user?.username ?? '',
    bio: user?.bio ?? '',
    avatarUrl: user?.avatarUrl ?? null,
    bannerColor: user?.bannerColor ?? null,
  };
}

/** The saved value of a field: an empty text is no value. */
const stored = (form: ProfileForm, key: (typeof TEXT_FIELDS)[number]) => {
  const value = form[key];
  return key === 'username' ? value : value || null;
};

/** The editor's form: filled once from the signed-in user, validated and saved field by field. */
export function useProfileForm() {
  const t = useT();
  const user = useAuthStore((s) => s.user);
  const [form, setForm] = useState<ProfileForm>(() => formOf(useAuthStore.getState().user));
  const [errors, setErrors] = useState<ProfileErrors>({});
  const [isSaving, setIsSaving] = useState(false);
  const saved = useMemo(() => formOf(user), [user]);

  const changes = useMemo(() => {
    const diff: ProfileChanges = {};
    for (const key of TEXT_FIELDS) {
      const value = stored(form, key);
      if (value !== stored(saved, key)) Object.assign(diff, { [key]: value });
    }
    return diff;
  }, [form, saved]);
  const isDirty = Object.keys(changes).length > 0;

  const setField = useCallback(<K extends ProfileField>(key: K, value: ProfileForm[K]) => {
    setForm((f) => ({ ...f, [key]: value }));
    setErrors((e) => (e[key] ? { ...e, [key]: undefined } : e));
  }, []);

  const validate = (): ProfileErrors => {
    const found: ProfileErrors = {};
    if (!USERNAME_PATTERN.test(form.username)) found.username = t('profile.usernameRules');
    if (form.displayName.length > MAX_DISPLAY_NAME) {
      found.displayName = `${t('profile.displayName')}: max ${MAX_DISPLAY_NAME}`;
    }
    if (form.bio.length > MAX_BIO) found.bio = `${t('profile.bio')}: max ${MAX_BIO}`;
    if (form.bannerColor && !BANNER_COLOR_SAVED.test(form.bannerColor)) {
      found.bannerColor = t('profile.bannerColorInvalid');
    }
    return found;
  };

  const save = async () => {
    const found = validate();
    setErrors(found);
    if (Object.keys(found).length > 0 || !user || !isDirty) return;
    setIsSaving(true);
    try {
      await profileService.updateProfile(user.id, changes);
      useAuthStore.getState().updateUser({
        displayName: form.displayName || null,
        username: form.username,
        bio: form.bio || null,
        bannerColor: form.bannerColor || null,
      });
      toast.success(t('profile.saveSuccess'));
    } catch (error) {
      const reason = getApiErrorReason(error);
      if (reason && /username/i.test(reason)) setErrors({ username: reason });
      else toast.error(t('profile.saveError'));
    } finally {
      setIsSaving(false);
    }
  };

  const cancel = () => {
    setForm((f) => ({ ...formOf(useAuthStore.getState().user), avatarUrl: f.avatarUrl }));
    setErrors({});
  };

  return { form, errors, isSaving, isDirty, setField, save, cancel };
}
