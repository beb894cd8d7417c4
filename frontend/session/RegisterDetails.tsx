import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { Input } from '../shell/ui/Input';
import { ConsentBoxes } from './ConsentBoxes';
import type { useRegisterFlow } from './useRegisterFlow';

/** The last registration step: the proven address, a username, a password and the consents. */
export function RegisterDetails({ flow }: { flow: ReturnType<typeof useRegisterFlow> }) {
  const t = useT();
  return (
    <form
      className="auth-form"
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        void flow.register();
      }}
    >
      <Input id="register-email" label={t('auth.email')} value={flow.email} readOnly />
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
      <Input
        id="register-password"
        label={t('auth.password')}
        type="password"
        autoComplete="new-password"
        value={flow.password}
        onChange={(e) => flow.setPassword(e.target.value)}
        error={flow.errors.password}
        hint={t('register.passwordHint')}
      />
      <ConsentBoxes
        kvkkConsent={flow.kvkkConsent}
        onKvkk={flow.setKvkkConsent}
        dataProcessingConsent={flow.dataProcessingConsent}
        onDataProcessing={flow.setDataProcessingConsent}
      />
      <Button
        type="submit"
        fullWidth
        loading={flow.busy}
        disabled={!flow.kvkkConsent || !flow.dataProcessingConsent}
      >
        {flow.busy ? t('common.loading') : t('auth.register')}
      </Button>
      <Button variant="ghost" size="sm" onClick={flow.back}>
        {'← '}
        {t('common.back')}
      </Button>
    </form>
  );
}
