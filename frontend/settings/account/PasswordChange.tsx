import { useState, type FormEvent } from 'react';
import { authService } from '../../session/authService';
import { PasswordField } from '../../session/PasswordField';
import { useAuthStore } from '../../session/useAuthStore';
import { useCooldown } from '../../session/useCooldown';
import { toast } from '../../shell/feedback/useToastStore';
import { currentLanguage } from '../../shell/i18n/i18n';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Input } from '../../shell/ui/Input';
import { failureText } from './accountApi';

export const RESEND_PAUSE_S = 60;
export const CODE_LENGTH = 6;
export const MIN_PASSWORD = 8;

/** What the code field keeps of typed text: digits only, at most six. */
export const codeDigits = (text: string) => text.replace(/\D/g, '').slice(0, CODE_LENGTH);

/** The password change: the current password and a code sent by e-mail, then the new one. */
export function PasswordChange() {
  const t = useT();
  const email = useAuthStore((s) => s.user?.email ?? '');
  const [step, setStep] = useState<1 | 2>(1);
  const [current, setCurrent] = useState('');
  const [code, setCode] = useState('');
  const [next, setNext] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const pause = useCooldown();

  const sendCode = async () => {
    if (!current) {
      setError(t('changePassword.enterCurrent'));
      return;
    }
    setError('');
    setBusy(true);
    try {
      await authService.sendOtp({ email, type: 'change', locale: currentLanguage() });
      setStep(2);
      pause.start(RESEND_PAUSE_S);
      toast.success(t('otp.sent'));
    } catch (failure) {
      setError(failureText(failure));
    } finally {
      setBusy(false);
    }
  };

  const change = async () => {
    if (code.length !== CODE_LENGTH) {
      setError(t('otp.enterCode'));
      return;
    }
    if (next.length < MIN_PASSWORD) {
      setError(t('auth.passwordMinLength'));
      return;
    }
    setError('');
    setBusy(true);
    try {
      await authService.changePassword({ code, currentPassword: current, newPassword: next });
      toast.success(t('changePassword.changeSuccess'));
      setCurrent('');
      setCode('');
      setNext('');
      setStep(1);
    } catch (failure) {
      setError(failureText(failure));
    } finally {
      setBusy(false);
    }
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    void (step === 1 ? sendCode() : change());
  };

  return (
    <form className="account-password" onSubmit={submit}>
      <PasswordField
        id="account-current-password"
        autoComplete="current-password"
        label={t('changePassword.currentPassword')}
        value={current}
        onChange={setCurrent}
      />
      {step === 1 ? (
        <Button type="submit" disabled={!current || busy}>
          {busy ? '...' : t('changePassword.changeButton', 'Change Password')}
        </Button>
      ) : (
        <>
          <Input
            id="account-change-code"
            label={t('otp.enterCode')}
            inputMode="numeric"
            autoComplete="one-time-code"
            placeholder="123456"
            value={code}
            onChange={(e) => setCode(codeDigits(e.target.value))}
          />
          <PasswordField
            id="account-new-password"
            autoComplete="new-password"
            label={t('changePassword.newPassword')}
            value={next}
            onChange={setNext}
          />
          <div className="account-actions account-actions--start">
            <Button type="submit" disabled={busy}>
              {busy ? '...' : t('changePassword.change')}
            </Button>
            <Button
              variant="secondary"
              disabled={busy || pause.seconds > 0}
              onClick={() => void sendCode()}
            >
              {pause.seconds > 0 ? `${pause.seconds}s` : t('otp.resend')}
            </Button>
          </div>
        </>
      )}
      {error && (
        <p className="account-error" role="alert">
          {error}
        </p>
      )}
    </form>
  );
}
