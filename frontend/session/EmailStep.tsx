import { useT } from '../shell/i18n/useT';
import { Input } from '../shell/ui/Input';
import { AuthForm, SubmitButton } from './AuthForm';
import type { EmailCodeFlow } from './useEmailCodeSteps';

interface EmailStepProps {
  id: string;
  flow: EmailCodeFlow;
  submitText: string;
}

/** The address step of registration and reset: the address and the button that sends a code. */
export function EmailStep({ id, flow, submitText }: EmailStepProps) {
  const t = useT();
  return (
    <AuthForm onSubmit={() => void flow.sendCode()}>
      <Input
        id={id}
        label={t('auth.email')}
        type="email"
        autoComplete="email"
        placeholder="you@example.com"
        value={flow.email}
        onChange={(e) => flow.setEmail(e.target.value)}
        error={flow.errors.email}
      />
      <SubmitButton busy={flow.busy}>{submitText}</SubmitButton>
    </AuthForm>
  );
}
