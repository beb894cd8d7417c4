import { useT } from '../../shell/i18n/useT';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';

/** The noise-filter switch; a change takes effect at the next join. */
export function NoiseFilterToggle() {
  const t = useT();
  const enabled = useSettingsStore((s) => s.aiNoiseFilterEnabled);
  const label = t('aiNoiseFilter.title', 'AI Gürültü Engelleme');
  return (
    <label className="noise-toggle">
      <span>{label}</span>
      <input
        type="checkbox"
        role="switch"
        className="noise-toggle__switch"
        aria-label={label}
        checked={enabled}
        onChange={() => useSettingsStore.getState().setAiNoiseFilterEnabled(!enabled)}
      />
    </label>
  );
}
