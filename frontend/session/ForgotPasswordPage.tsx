import { Link } from 'react-router-dom';
import { useT } from '../shell/i18n/useT';
import { GeneralError } from './AuthBackdrop';
import { AuthForm, BackButton, SubmitButton } from './AuthForm';
import { EmailStep } from './EmailStep';
import { OtpStep } from './OtpStep';
import { PasswordField } from './PasswordField';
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
          <EmailStep id="reset-email" flow={flow} submitText={t('forgotPassword.sendCode')} />
        )}
        {flow.step === 'otp' && <OtpStep flow={flow} />}
        {flow.step === 'newPassword' && (
          <AuthForm onSubmit={() => void flow.reset()}>
            <div className="auth-form__pair">
              <PasswordField
                id="reset-new-password"
                label={t('forgotPassword.newPassword')}
                autoComplete="new-password"
                placeholder="********"
                value={flow.newPassword}
                onChange={flow.setNewPassword}
                error={flow.errors.password}
              />
              <PasswordField
                id="reset-confirm-password"
                label={t('forgotPassword.confirmPassword')}
                autoComplete="new-password"
                placeholder="********"
                value={flow.confirmPassword}
                onChange={flow.setConfirmPassword}
              />
            </div>
            <div className="auth-form__actions">
              <SubmitButton busy={flow.busy}>{t('forgotPassword.resetButton')}</SubmitButton>
              <BackButton onClick={flow.back} />
            </div>
          </AuthForm>
        )}
        <p className="auth-card__footer">{backToLogin}</p>
      </main>
    </div>
  );
}
