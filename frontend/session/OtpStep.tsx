import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { CodeInput } from './CodeInput';

interface OtpStepProps {
  code: string;
  onCode: (code: string) => void;
  error?: string;
  busy: boolean;
  cooldown: number;
  onVerify: () => void;
  onResend: () => void;
  onBack: () => void;
}

/** The code step of registration and reset: six boxes, verify, resend with its pause, back. */
export function OtpStep({
  code,
  onCode,
  error,
  busy,
  cooldown,
  onVerify,
  onResend,
  onBack,
}: OtpStepProps) {
  const t = useT();
  return (
    <form
      className="auth-form"
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        onVerify();
      }}
    >
      <CodeInput value={code} onChange={onCode} error={error} disabled={busy} />
      <Button type="submit" fullWidth loading={busy}>
        {busy ? t('common.loading') : t('otp.verify')}
      </Button>
      <div className="auth-form__row">
        <Button variant="ghost" size="sm" onClick={onBack}>
          {'← '}
          {t('common.back')}
        </Button>
        <Button variant="ghost" size="sm" disabled={cooldown > 0 || busy} onClick={onResend}>
          {cooldown > 0 ? t('otp.resendIn', { seconds: cooldown }) : t('otp.resend')}
        </Button>
      </div>
    </form>
  );
}
