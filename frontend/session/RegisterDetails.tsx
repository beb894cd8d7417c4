import { useT } from '../shell/i18n/useT';
import { Input } from '../shell/ui/Input';
import { AuthForm, BackButton, SubmitButton } from './AuthForm';
import { ConsentBoxes } from './ConsentBoxes';
import { PasswordField } from './PasswordField';
import type { useRegisterFlow } from './useRegisterFlow';

/** The last registration step: the proven address, a username, a password and the consents. */
export function RegisterDetails({ flow }: { flow: ReturnType<typeof useRegisterFlow> }) {
  const t = useT();
  return (
    <AuthForm onSubmit={() => void flow.register()}>
      <Input id="register-email" label={t('auth.email')} value={flow.email} readOnly />
      <div className="auth-form__pair">
        <Input
          id="register-username"
          label={t('auth.username')}
          placeholder="ProGamer42"
          autoComplete="username"
          value={flow.username}
          onChange={(e) => flow.setUsername(e.target.value)}
          error={flow.errors.username}
          hint={t('register.usernameHint')}
        />
        <PasswordField
          id="register-password"
          label={t('auth.password')}
          autoComplete="new-password"
          value={flow.password}
          onChange={flow.setPassword}
          error={flow.errors.password}
          hint={t('register.passwordHint')}
        />
      </div>
      <ConsentBoxes
        kvkkConsent={flow.kvkkConsent}
        onKvkk={flow.setKvkkConsent}
        dataProcessingConsent={flow.dataProcessingConsent}
        onDataProcessing={flow.setDataProcessingConsent}
      />
      <div className="auth-form__actions">
        <SubmitButton busy={flow.busy} disabled={!flow.kvkkConsent || !flow.dataProcessingConsent}>
          {t('auth.register')}
        </SubmitButton>
        <BackButton onClick={flow.back} />
      </div>
    </AuthForm>
  );
}
