import { useT } from '../../shell/i18n/useT';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { useNoiseFilterStatus } from '../../voice/processing/noiseFilterStatus';
import { PreferenceToggle } from '../controls/PreferenceToggle';
import { SettingsSection } from '../controls/SettingsSection';

/** The noise filter's switch and what the voice chain always does besides. */
export function NoiseFilterSection() {
  const t = useT();
  const title = t('aiNoiseFilter.title', 'AI Gürültü Engelleme');
  return (
    <SettingsSection>
      <PreferenceToggle
        field="aiNoiseFilterEnabled"
        setter="setAiNoiseFilterEnabled"
        label={title}
        description={t(
          'aiNoiseFilter.description',
          'DeepFilterNet3 AI ile gelişmiş gürültü bastırma. Kapalıyken tarayıcının yerleşik gürültü engelleme aktif kalır.',
        )}
      />
      <NoiseFilterActive />
      <p className="settings-note">
        {t(
          'noiseSuppression.autoInfo',
          'Noise gate, compressor ve limiter otomatik olarak aktiftir. Tarayıcının voiceIsolation + noiseSuppression özellikleri her zaman çalışır.',
        )}
      </p>
    </SettingsSection>
  );
}

function NoiseFilterActive() {
  const t = useT();
  const on = useSettingsStore((s) => s.aiNoiseFilterEnabled);
  const unavailable = useNoiseFilterStatus((s) => s.state === 'unavailable');
  const reason = useNoiseFilterStatus((s) => s.reason);
  if (!on) return null;
  if (unavailable)
    return (
      <p className="settings-note settings-note--warning" role="status" title={reason ?? undefined}>
        {t('settings.noiseFilterUnavailable', 'Noise suppression is unavailable')}
      </p>
    );
  return (
    <p className="settings-note settings-note--ok">
      {t('aiNoiseFilter.active', 'DeepFilterNet3 aktif — maksimum gürültü bastırma')}
    </p>
  );
}
