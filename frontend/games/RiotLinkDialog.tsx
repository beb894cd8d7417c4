import { useEffect, useRef, useState } from 'react';
import { getApiErrorReason } from '../session/apiErrors';
import { useT } from '../shell/i18n/useT';
import { Modal } from '../shell/ui/Modal';
import { RiotLinkInputStep, type RiotIdFields } from './RiotLinkInputStep';
import { RiotLinkVerifyStep } from './RiotLinkVerifyStep';
import { startRiotLink, verifyRiotLink, type RiotLinkStart } from './riotService';
import { riotLinkChanged } from './useRiotLink';
import './riot.css';

export const LINK_WINDOW_SECONDS = 600;
export const LINKED_NOTICE_MS = 2_000;

export interface RiotLinkDialogProps {
  onClose: () => void;
  onLinked: () => void;
}

type Step = 'input' | 'verify' | 'success';

interface Started extends RiotLinkStart {
  riotId: string;
  region: string;
}

/** Links a Riot account: the API names a profile icon, the user sets it in the game, the API checks. */
export function RiotLinkDialog({ onClose, onLinked }: RiotLinkDialogProps) {
  const t = useT();
  const [step, setStep] = useState<Step>('input');
  const [fields, setFields] = useState<RiotIdFields>({ gameName: '', tagLine: '', region: 'TR' });
  const [started, setStarted] = useState<Started | null>(null);
  const [secondsLeft, setSecondsLeft] = useState(LINK_WINDOW_SECONDS);
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  // Each start opens a new attempt; answers of an older one are dropped.
  const attempt = useRef(0);
  const onLinkedRef = useRef(onLinked);
  useEffect(() => {
    onLinkedRef.current = onLinked;
  });

  useEffect(() => {
    const current = attempt;
    return () => {
      current.current += 1;
    };
  }, []);

  // Each start counts its own ten minutes down; at 0 the link has to be started again.
  useEffect(() => {
    if (step !== 'verify') return;
    let left = LINK_WINDOW_SECONDS;
    const timer = setInterval(() => {
      left -= 1;
      setSecondsLeft(left);
      if (left > 0) return;
      clearInterval(timer);
      attempt.current += 1;
      setBusy(false);
      setStep('input');
      setError('Süre doldu, tekrar deneyin');
    }, 1_000);
    return () => clearInterval(timer);
  }, [step, started]);

  useEffect(() => {
    if (step !== 'success') return;
    const timer = setTimeout(() => onLinkedRef.current(), LINKED_NOTICE_MS);
    return () => clearTimeout(timer);
  }, [step]);

  const start = async () => {
    const gameName = fields.gameName.trim();
    const tagLine = fields.tagLine.trim();
    if (!gameName || !tagLine) {
      setError('Riot ID gerekli');
      return;
    }
    const mine = ++attempt.current;
    setBusy(true);
    setError('');
    try {
      const answer = await startRiotLink(gameName, tagLine, fields.region);
      if (mine !== attempt.current) return;
      setStarted({ ...answer, riotId: `${gameName}#${tagLine}`, region: fields.region });
      setSecondsLeft(LINK_WINDOW_SECONDS);
      setStep('verify');
    } catch (failure) {
      if (mine === attempt.current) setError(getApiErrorReason(failure) ?? 'Hesap bulunamadı');
    } finally {
      if (mine === attempt.current) setBusy(false);
    }
  };

  const verify = async () => {
    if (!started) return;
    const mine = attempt.current;
    setBusy(true);
    setError('');
    try {
      const answer = await verifyRiotLink(started.puuid, started.region);
      if (mine !== attempt.current) return;
      if (answer.verified) {
        riotLinkChanged();
        setStep('success');
      } else setError(answer.error || 'Profil ikonu eşleşmedi');
    } catch (failure) {
      if (mine === attempt.current) setError(getApiErrorReason(failure) ?? 'Doğrulama başarısız');
    } finally {
      if (mine === attempt.current) setBusy(false);
    }
  };

  return (
    <Modal open onClose={onClose} title={t('riot.linkAccount', 'Link Account')} width="sm">
      <div className="riot-link">
        {step === 'input' && (
          <RiotLinkInputStep
            fields={fields}
            onChange={setFields}
            error={error}
            busy={busy}
            onContinue={() => void start()}
          />
        )}
        {step === 'verify' && started && (
          <RiotLinkVerifyStep
            riotId={started.riotId}
            iconUrl={started.expectedIconUrl}
            iconId={started.expectedIconId}
            secondsLeft={secondsLeft}
            error={error}
            busy={busy}
            onVerify={() => void verify()}
          />
        )}
        {step === 'success' && started && (
          <div className="riot-link__success" role="status">
            <span className="riot-link__tick" aria-hidden="true">
              ✅
            </span>
            <p>{t('riot.accountLinked', 'Riot hesabınız başarıyla bağlandı!')}</p>
            <strong>{started.riotId}</strong>
          </div>
        )}
      </div>
    </Modal>
  );
}
