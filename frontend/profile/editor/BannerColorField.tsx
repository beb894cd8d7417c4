import { useT } from '../../shell/i18n/useT';
import { BANNER_COLOR_TYPING } from './profileRules';

const UNSET_COLOR = '#5B4EFA';

export interface BannerColorFieldProps {
  value: string | null;
  error?: string;
  onChange: (value: string | null) => void;
}

/** The banner colour as a picker and as text ("#" and up to six hex digits; empty clears it). */
export function BannerColorField({ value, error, onChange }: BannerColorFieldProps) {
  const t = useT();
  const full = value && /^#[0-9a-fA-F]{6}$/.test(value) ? value : UNSET_COLOR;
  return (
    <div className="profile-field">
      <label className="profile-field__label" htmlFor="banner-color-text">
        {t('profile.bannerColor')}
      </label>
      <div className="banner-color">
        <input
          type="color"
          className="banner-color__swatch"
          aria-label={t('profile.bannerColor')}
          value={full}
          onChange={(e) => onChange(e.target.value)}
        />
        <input
          id="banner-color-text"
          className="field__control"
          value={value ?? ''}
          placeholder={UNSET_COLOR}
          onChange={(e) => {
            const next = e.target.value;
            if (BANNER_COLOR_TYPING.test(next)) onChange(next === '' ? null : next);
          }}
        />
        <button type="button" className="btn btn--ghost btn--sm" onClick={() => onChange(null)}>
          {t('common.delete')}
        </button>
      </div>
      {error && <p className="profile-field__error">{error}</p>}
    </div>
  );
}
