import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { AuthForm, BackButton, SubmitButton } from './AuthForm';
import { CodeInput } from './CodeInput';
import type { EmailCodeFlow } from './useEmailCodeSteps';

/** The code step of registration and reset: six boxes, verify, resend with its pause, back. */
export function OtpStep({ flow }: { flow: EmailCodeFlow }) {
  const t = useT();
  const { busy, cooldown } = flow;
  return (
    <AuthForm onSubmit={() => void flow.verify()}>
      <CodeInput
        value={flow.code}
        onChange={flow.setCode}
        error={flow.errors.otp}
        disabled={busy}
      />
      <SubmitButton busy={busy}>{t('otp.verify')}</SubmitButton>
      <div className="auth-form__row">
        <BackButton onClick={flow.back} />
        <Button
          variant="ghost"
          size="sm"
          disabled={cooldown > 0 || busy}
          onClick={() => void flow.sendCode({ resend: true })}
        >
          {cooldown > 0 ? t('otp.resendIn', { seconds: cooldown }) : t('otp.resend')}
        </Button>
      </div>
    </AuthForm>
  );
}
