import { Link } from 'react-router-dom';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { Input } from '../shell/ui/Input';
import { GeneralError } from './AuthBackdrop';
import { OtpStep } from './OtpStep';
import { useForgotPasswordFlow } from './useForgotPasswordFlow';
import './session.css';

export function ForgotPasswordPage() {
  const t = useT();
  const flow = useForgotPasswordFlow();
  const backToLogin = (
    <Link className="auth-link" to="/login">
      {t('forgotPassword.backToLogin')}
    </Link>
  );

  if (flow.success) {
    return (
      <div className="reset-page">
        <main className="reset-card">
          <img className="auth-card__logo" src="/favicon.png" alt="" />
          <h1 className="reset-card__title">{t('forgotPassword.resetSuccess')}</h1>
          <p className="auth-card__note">{t('forgotPassword.loginNow')}</p>
          <Link className="btn btn--primary btn--md btn--full" to="/login">
            {t('forgotPassword.backToLogin')}
          </Link>
        </main>
      </div>
    );
  }

  const subtitle =
    flow.step === 'email'
      ? t('forgotPassword.subtitle')
      : flow.step === 'otp'
        ? t('otp.subtitle', { email: flow.email })
        : t('forgotPassword.newPasswordHint');

  return (
    <div className="reset-page">
      <main className="reset-card">
        <img className="auth-card__logo" src="/favicon.png" alt="" />
        <h1 className="reset-card__title">{t('forgotPassword.title')}</h1>
        <p className="auth-card__note">{subtitle}</p>
        <GeneralError text={flow.errors.general} />
        {flow.step === 'email' && (
          <form
            className="auth-form"
            noValidate
            onSubmit={(event) => {
              event.preventDefault();
              void flow.sendCode();
            }}
          >
            <Input
              id="reset-email"
              label={t('auth.email')}
              type="email"
              autoComplete="email"
              placeholder="you@example.com"
              value={flow.email}
              onChange={(e) => flow.setEmail(e.target.value)}
              error={flow.errors.email}
            />
            <Button type="submit" fullWidth loading={flow.busy}>
              {flow.busy ? t('common.loading') : t('forgotPassword.sendCode')}
            </Button>
          </form>
        )}
        {flow.step === 'otp' && (
          <OtpStep
            code={flow.code}
            onCode={flow.setCode}
            error={flow.errors.otp}
            busy={flow.busy}
            cooldown={flow.cooldown}
            onVerify={() => void flow.verify()}
            onResend={() => void flow.sendCode()}
            onBack={flow.back}
          />
        )}
        {flow.step === 'newPassword' && (
          <form
            className="auth-form"
            noValidate
            onSubmit={(event) => {
              event.preventDefault();
              void flow.reset();
            }}
          >
            <Input
              id="reset-new-password"
              label={t('forgotPassword.newPassword')}
              type="password"
              autoComplete="new-password"
              placeholder="********"
              value={flow.newPassword}
              onChange={(e) => flow.setNewPassword(e.target.value)}
              error={flow.errors.password}
            />
            <Input
              id="reset-confirm-password"
              label={t('forgotPassword.confirmPassword')}
              type="password"
              autoComplete="new-password"
              placeholder="********"
              value={flow.confirmPassword}
              onChange={(e) => flow.setConfirmPassword(e.target.value)}
            />
            <Button type="submit" fullWidth loading={flow.busy}>
              {flow.busy ? t('common.loading') : t('forgotPassword.resetButton')}
            </Button>
            <Button variant="ghost" size="sm" onClick={flow.back}>
              {'← '}
              {t('common.back')}
            </Button>
          </form>
        )}
        <p className="auth-card__footer">{backToLogin}</p>
      </main>
    </div>
  );
}
