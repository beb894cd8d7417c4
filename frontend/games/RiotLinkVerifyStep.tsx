import { useState } from 'react';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { countdownText } from './riotFormat';

interface Props {
  riotId: string;
  iconUrl: string;
  iconId: number;
  secondsLeft: number;
  error: string;
  busy: boolean;
  onVerify: () => void;
}

/** The icon to set in the game client, the time left and the check. */
export function RiotLinkVerifyStep(props: Props) {
  const { riotId, iconUrl, iconId, secondsLeft, error, busy, onVerify } = props;
  const t = useT();
  const [iconFailed, setIconFailed] = useState(false);
  return (
    <div className="riot-link__verify">
      <p>
        <strong>{riotId}</strong> {t('riot.accountFound', 'hesabı bulundu!')}
      </p>
      <p>
        {t(
          'riot.changeIconInstructions',
          "LoL client'ınızda profil ikonunuzu şu ikona değiştirin:",
        )}
      </p>
      {!iconFailed && (
        <img
          className="riot-link__icon"
          src={iconUrl}
          alt=""
          width={96}
          height={96}
          onError={() => setIconFailed(true)}
        />
      )}
      <p className="riot-link__icon-id">İkon ID: {iconId}</p>
      <p className="riot-link__countdown" aria-live="off">
        {countdownText(secondsLeft)}
      </p>
      {error && (
        <p className="riot-link__error" role="alert">
          {error}
        </p>
      )}
      <Button fullWidth disabled={busy} onClick={onVerify}>
        {busy
          ? 'Kontrol ediliyor...'
          : t('riot.verifyButton', 'Profil İkonumu Değiştirdim, Doğrula')}
      </Button>
    </div>
  );
}
