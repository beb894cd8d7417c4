import { Link } from 'react-router-dom';
import { useT } from '../shell/i18n/useT';
import { Input } from '../shell/ui/Input';
import { AuthBackdrop, GeneralError, useSignInNoticeText } from './AuthBackdrop';
import { AuthForm, SubmitButton } from './AuthForm';
import { completeProfileHandover, completeTokenSignIn, type PopupResult } from './browserSignIn';
import { PasswordField } from './PasswordField';
import { ProviderButtons } from './ProviderButtons';
import { useBrowserSignIn } from './useBrowserSignIn';
import { useLoginForm } from './useLoginForm';

function takeOnLoginPage(result: PopupResult) {
  if (result.type === 'brivan-oauth-profile') {
    completeProfileHandover(result.oauthProfileToken, result.email ?? '', result.provider ?? '');
  } else {
    completeTokenSignIn(result.accessToken, result.refreshToken);
  }
}

export function LoginPage() {
  const t = useT();
  const form = useLoginForm();
  const browser = useBrowserSignIn(takeOnLoginPage);
  const noticeText = useSignInNoticeText(browser.notice);

  return (
    <AuthBackdrop subtitle={t('auth.welcomeBack', 'Tekrar hosgeldin')}>
      <GeneralError text={form.errors.general ?? noticeText} />
      <AuthForm onSubmit={() => void form.submit()}>
        <Input
          id="login-email"
          label={t('auth.email')}
          type="email"
          autoComplete="email"
          placeholder="you@example.com"
          value={form.email}
          onChange={(e) => form.setEmail(e.target.value)}
          error={form.errors.email}
        />
        <PasswordField
          id="login-password"
          label={t('auth.password')}
          autoComplete="current-password"
          value={form.password}
          onChange={form.setPassword}
          error={form.errors.password}
        />
        <Link className="auth-link auth-form__aside" to="/forgot-password">
          {t('auth.forgotPassword')}
        </Link>
        <SubmitButton busy={form.busy}>{t('auth.login')}</SubmitButton>
      </AuthForm>
      <ProviderButtons busy={browser.busy} onStart={(p) => void browser.start(p)} />
      <p className="auth-card__footer">
        {t('auth.noAccount')}{' '}
        <Link className="auth-link" to="/register">
          {t('auth.register')}
        </Link>
      </p>
    </AuthBackdrop>
  );
}
