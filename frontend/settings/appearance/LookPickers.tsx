import clsx from 'clsx';
import { useT, type TranslationKey } from '../../shell/i18n/useT';
import { FONT_SIZES, THEMES } from '../../shell/preferences/preferences';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { PreferenceToggle } from '../controls/PreferenceToggle';
import { SettingsSection } from '../controls/SettingsSection';
import { ACCENT_CHOICES, PALETTE_CHOICES } from './palettes';
import { Swatches } from './Swatches';

const THEME_LABELS: Record<(typeof THEMES)[number], TranslationKey> = {
  dark: 'settings.themeDark',
  midnight: 'settings.themeMidnight',
  amoled: 'settings.themeAmoled',
};

const FONT_LABELS: Record<(typeof FONT_SIZES)[number], TranslationKey> = {
  small: 'settings.fontSmall',
  normal: 'settings.fontNormal',
  large: 'settings.fontLarge',
};

export function ThemePicker() {
  const t = useT();
  const theme = useSettingsStore((s) => s.theme);
  const setTheme = useSettingsStore((s) => s.setTheme);
  return (
    <SettingsSection title={t('settings.theme')}>
      <div className="settings-choices">
        {THEMES.map((value) => (
          <button
            key={value}
            type="button"
            aria-pressed={value === theme}
            className={clsx('settings-choice', value === theme && 'settings-choice--on')}
            onClick={() => setTheme(value)}
          >
            {t(THEME_LABELS[value])}
          </button>
        ))}
      </div>
    </SettingsSection>
  );
}

export function PalettePicker() {
  const t = useT();
  const palette = useSettingsStore((s) => s.colorPalette);
  const setPalette = useSettingsStore((s) => s.setColorPalette);
  return (
    <SettingsSection title={t('settings.colorPalette')}>
      <div className="settings-grid">
        {PALETTE_CHOICES.map((choice) => (
          <button
            key={choice.value}
            type="button"
            aria-pressed={choice.value === palette}
            className={clsx('settings-tile', choice.value === palette && 'settings-tile--on')}
            onClick={() => setPalette(choice.value)}
          >
            <Swatches colors={choice.swatches} />
            <span>{t(choice.labelKey)}</span>
          </button>
        ))}
      </div>
    </SettingsSection>
  );
}

export function AccentPicker() {
  const t = useT();
  const accent = useSettingsStore((s) => s.accentColor);
  const setAccent = useSettingsStore((s) => s.setAccentColor);
  return (
    <SettingsSection title={t('settings.accentColor')}>
      <div className="settings-choices">
        {ACCENT_CHOICES.map((choice) => (
          <button
            key={choice.value}
            type="button"
            title={choice.value}
            aria-label={choice.value}
            aria-pressed={choice.value === accent}
            className={clsx('settings-accent', choice.value === accent && 'settings-accent--on')}
            style={{ background: choice.color }}
            onClick={() => setAccent(choice.value)}
          />
        ))}
      </div>
    </SettingsSection>
  );
}

export function TextOptions() {
  const t = useT();
  const fontSize = useSettingsStore((s) => s.fontSize);
  const setFontSize = useSettingsStore((s) => s.setFontSize);
  return (
    <SettingsSection title={t('settings.textSize')}>
      <select
        className="settings-select"
        aria-label={t('settings.textSize')}
        value={fontSize}
        onChange={(e) => {
          const size = FONT_SIZES.find((s) => s === e.target.value);
          if (size) setFontSize(size);
        }}
      >
        {FONT_SIZES.map((size) => (
          <option key={size} value={size}>
            {t(FONT_LABELS[size])}
          </option>
        ))}
      </select>
      <PreferenceToggle
        field="compactMode"
        setter="setCompactMode"
        label={t('settings.compactMode')}
      />
    </SettingsSection>
  );
}
