import { useId } from 'react';
import { useT } from '../../shell/i18n/useT';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { useNoiseFilterStatus } from '../processing/noiseFilterStatus';

/**
 * The noise-filter switch; a change takes effect at the next join. When the filter's engine
 * could not run, the switch shows off and cannot be used, and says why; the stored preference
 * stays as the user left it.
 */
export function NoiseFilterToggle() {
  const t = useT();
  const noteId = useId();
  const enabled = useSettingsStore((s) => s.aiNoiseFilterEnabled);
  const unavailable = useNoiseFilterStatus((s) => s.state === 'unavailable');
  const reason = useNoiseFilterStatus((s) => s.reason);
  const label = t('aiNoiseFilter.title', 'AI Gürültü Engelleme');
  return (
    <div className="noise-toggle">
      <label className="noise-toggle__row">
        <span>{label}</span>
        <input
          type="checkbox"
          role="switch"
          className="noise-toggle__switch"
          aria-label={label}
          aria-describedby={unavailable ? noteId : undefined}
          checked={enabled && !unavailable}
          disabled={unavailable}
          onChange={() => useSettingsStore.getState().setAiNoiseFilterEnabled(!enabled)}
        />
      </label>
      {unavailable && (
        <p id={noteId} className="noise-toggle__note" role="status" title={reason ?? undefined}>
          {t('settings.noiseFilterUnavailable', 'Noise suppression is unavailable')}
        </p>
      )}
    </div>
  );
}
