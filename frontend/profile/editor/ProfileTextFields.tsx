import { useT } from '../../shell/i18n/useT';
import { MAX_BIO, MAX_DISPLAY_NAME, MAX_USERNAME } from './profileRules';
import type { ProfileErrors, ProfileField, ProfileForm } from './useProfileForm';

export interface ProfileTextFieldsProps {
  form: ProfileForm;
  errors: ProfileErrors;
  setField: <K extends ProfileField>(key: K, value: ProfileForm[K]) => void;
}

function Counter({ used, max }: { used: number; max: number }) {
  return (
    <span className="profile-field__counter">
      {used}/{max}
    </span>
  );
}

/** Display name, user name and bio, each with its limit and error. */
export function ProfileTextFields({ form, errors, setField }: ProfileTextFieldsProps) {
  const t = useT();
  return (
    <>
      <div className="profile-field">
        <label className="profile-field__label" htmlFor="profile-display-name">
          {t('profile.displayName')}{' '}
          <Counter used={form.displayName.length} max={MAX_DISPLAY_NAME} />
        </label>
        <input
          id="profile-display-name"
          className="field__control"
          maxLength={MAX_DISPLAY_NAME}
          placeholder={form.username}
          value={form.displayName}
          onChange={(e) => setField('displayName', e.target.value)}
        />
        <p className="profile-hint">{t('profile.displayNameHint')}</p>
        {errors.displayName && <p className="profile-field__error">{errors.displayName}</p>}
      </div>
      <div className="profile-field">
        <label className="profile-field__label" htmlFor="profile-username">
          {t('auth.username')} <Counter used={form.username.length} max={MAX_USERNAME} />
        </label>
        <input
          id="profile-username"
          className="field__control"
          maxLength={MAX_USERNAME}
          value={form.username}
          aria-invalid={!!errors.username}
          onChange={(e) => setField('username', e.target.value)}
        />
        <p className="profile-hint">{t('profile.usernameRules')}</p>
        {errors.username && (
          <p className="profile-field__error" role="alert">
            {errors.username}
          </p>
        )}
      </div>
      <div className="profile-field">
        <label className="profile-field__label" htmlFor="profile-bio">
          {t('profile.aboutMe')} <Counter used={form.bio.length} max={MAX_BIO} />
        </label>
        <textarea
          id="profile-bio"
          className="field__control"
          rows={4}
          maxLength={MAX_BIO}
          placeholder={t('profile.bioPlaceholder')}
          value={form.bio}
          onChange={(e) => setField('bio', e.target.value)}
        />
        {errors.bio && <p className="profile-field__error">{errors.bio}</p>}
      </div>
    </>
  );
}
