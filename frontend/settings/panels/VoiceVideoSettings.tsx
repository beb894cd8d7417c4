import { useT } from '../../shell/i18n/useT';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { chooseDevice, chosenDeviceName } from '../../voice/devices/deviceChoice';
import { Button } from '../../shell/ui/Button';
import { SettingsSlider } from '../controls/SettingsSlider';
import { DeviceSelect } from '../voice/DeviceSelect';
import { MicPermissionPanel } from '../voice/MicPermissionPanel';
import { MicTestControl } from '../voice/MicTestControl';
import { NoiseFilterSection } from '../voice/NoiseFilterSection';
import { playTestTone } from '../voice/speakerTest';
import { useDeviceLists } from '../voice/useDeviceLists';

export function VoiceVideoSettings() {
  const t = useT();
  const { inputs, outputs } = useDeviceLists();
  const s = {
    input: useSettingsStore((st) => st.audioInputDevice),
    output: useSettingsStore((st) => st.audioOutputDevice),
    inputVolume: useSettingsStore((st) => st.inputVolume),
    outputVolume: useSettingsStore((st) => st.outputVolume),
  };
  const store = useSettingsStore.getState();

  return (
    <>
      <div className="settings-columns">
        <div className="settings-section">
          <DeviceSelect
            label={t('settings.inputDevice')}
            devices={inputs}
            value={s.input}
            onChange={(id, name) => chooseDevice('audioinput', id, name)}
            missingLabel={t('voice.micDeviceGone')}
            chosenName={chosenDeviceName('audioinput', s.input)}
          />
          <SettingsSlider
            label={t('settings.inputVolume')}
            value={s.inputVolume}
            max={200}
            onChange={store.setInputVolume}
          />
          <MicTestControl />
        </div>
        <div className="settings-section">
          <DeviceSelect
            label={t('settings.outputDevice')}
            devices={outputs}
            value={s.output}
            onChange={(id, name) => chooseDevice('audiooutput', id, name)}
            missingLabel={t('voice.speakerDeviceGone')}
            chosenName={chosenDeviceName('audiooutput', s.output)}
          />
          <SettingsSlider
            label={t('settings.outputVolume')}
            value={s.outputVolume}
            onChange={store.setOutputVolume}
          />
          <Button
            variant="secondary"
            onClick={() => {
              const now = useSettingsStore.getState();
              void playTestTone(now.audioOutputDevice, now.outputVolume);
            }}
          >
            {t('settings.speakerTest', 'Hoparlör Testi')}
          </Button>
        </div>
      </div>
      <NoiseFilterSection />
      <MicPermissionPanel />
    </>
  );
}
