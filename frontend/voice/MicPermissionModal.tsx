import { useState } from 'react';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { Modal } from '../shell/ui/Modal';
import { probeMicrophone } from './checkMicPermission';
import './voiceJoin.css';

export interface MicPermissionModalProps {
  open: boolean;
  onClose: () => void;
  /** Called once the microphone was granted on retry. */
  onRetry: () => void;
}

/** Help for a refused microphone, with a retry that asks again. */
export function MicPermissionModal({ open, onClose, onRetry }: MicPermissionModalProps) {
  const t = useT();
  const [busy, setBusy] = useState(false);
  const retry = async () => {
    setBusy(true);
    const result = await probeMicrophone();
    setBusy(false);
    if (result === 'granted') onRetry();
  };
  return (
    <Modal
      open={open}
      onClose={onClose}
      title={t('voice.micPermissionTitle', 'Mikrofon Izni Gerekli')}
      width="sm"
    >
      <p className="mic-permission__text">
        {t(
          'voice.micPermissionDesc',
          'Ses kanalina katilmak icin mikrofon izni gerekiyor. Mikrofon izniniz engellenmis veya henuz verilmemis.',
        )}
      </p>
      <p className="mic-permission__fix">{t('voice.micPermissionFix', 'Izni acmak icin:')}</p>
      <ul className="mic-permission__hints">
        <li>• Windows: Ayarlar → Gizlilik ve Guvenlik → Mikrofon</li>
        <li>• macOS: Sistem Tercihleri → Guvenlik ve Gizlilik → Mikrofon</li>
        <li>• Masaustu uygulamasi: uygulamayi kapatip yeniden acin</li>
      </ul>
      <div className="mic-permission__buttons">
        <Button variant="secondary" onClick={onClose}>
          {t('common.close', 'Kapat')}
        </Button>
        <Button loading={busy} onClick={() => void retry()}>
          {t('voice.micRetry', 'Tekrar Dene')}
        </Button>
      </div>
    </Modal>
  );
}
