import { useCallback } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { meterTone } from './meter';
import { useMicTest } from './useMicTest';

/** The microphone test's button and, while it runs, its level meter. */
export function MicTestControl() {
  const t = useT();
  const onError = useCallback(
    () => toast.error(t('settings.micTestError', 'Mikrofon erişim hatası')),
    [t],
  );
  const test = useMicTest(onError);
  const level = Math.round(test.level);
  return (
    <div className="settings-mic-test">
      <Button
        variant={test.active ? 'danger' : 'secondary'}
        onClick={() => (test.active ? test.stop() : void test.start())}
      >
        {test.active
          ? t('settings.micTestStop', 'Testi Durdur')
          : t('settings.micTestStart', 'Mikrofon Testi')}
      </Button>
      {test.active && (
        <div
          className="settings-meter"
          role="meter"
          aria-label={t('settings.inputVolume')}
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={level}
        >
          <div
            className={`settings-meter__fill settings-meter__fill--${meterTone(level)}`}
            style={{ width: `${level}%` }}
          />
        </div>
      )}
    </div>
  );
}
