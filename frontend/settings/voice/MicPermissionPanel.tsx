import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { checkMicPermission, probeMicrophone } from '../../voice/checkMicPermission';
import { SettingsSection } from '../controls/SettingsSection';

type PermissionState = 'granted' | 'denied' | 'prompt' | 'unknown';

/** The microphone permission: its state, a way to check it again and to ask for it. */
export function MicPermissionPanel() {
  const t = useT();
  const [state, setState] = useState<PermissionState>('unknown');
  const [checking, setChecking] = useState(true);
  const live = useRef(true);

  const runCheck = useCallback(async () => {
    const result = await checkMicPermission();
    if (!live.current) return;
    setState(result);
    setChecking(false);
  }, []);

  useEffect(() => {
    live.current = true;
    void runCheck();
    return () => {
      live.current = false;
    };
  }, [runCheck]);

  const check = () => {
    setChecking(true);
    void runCheck();
  };

  const request = async () => {
    const result = await probeMicrophone();
    if (!live.current) return;
    if (result === 'granted') {
      setState('granted');
      toast.success(t('settings.micGrantedToast', 'Mikrofon izni verildi!'));
    } else {
      setState('denied');
    }
  };

  const label = {
    granted: t('settings.micGranted', 'Izin Verildi'),
    denied: t('settings.micDenied', 'Engellendi'),
    prompt: t('settings.micPrompt', 'Henuz Sorulmadi'),
    unknown: t('settings.micUnknown', 'Bilinmiyor'),
  }[state];

  return (
    <SettingsSection title={t('settings.micPermission', 'Mikrofon Izni')}>
      <div className="settings-row">
        <span>
          {t('settings.micStatus', 'Mevcut Durum')}:{' '}
          <strong className={`settings-mic-state--${state}`}>{label}</strong>
        </span>
        <Button variant="secondary" size="sm" loading={checking} onClick={check}>
          {t('settings.micCheck', 'Izni Kontrol Et')}
        </Button>
      </div>
      {state !== 'granted' && state !== 'unknown' && (
        <Button className="settings-mic-request" onClick={() => void request()}>
          {t('settings.micRequest', 'Mikrofon Izni Iste')}
        </Button>
      )}
      {state === 'denied' && (
        <div className="settings-warning" role="alert">
          <p>
            {t(
              'settings.micDeniedWarning',
              'Mikrofon erişimi engellendi. Sesli kanalları kullanmak için uygulamanın veya işletim sisteminin ayarlarından mikrofon iznini verin:',
            )}
          </p>
          <p>• Windows: Ayarlar → Gizlilik → Mikrofon</p>
          <p>• macOS: Sistem Tercihleri → Guvenlik ve Gizlilik → Mikrofon</p>
        </div>
      )}
    </SettingsSection>
  );
}
