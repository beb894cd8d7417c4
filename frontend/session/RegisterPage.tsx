import { useEffect } from 'react';
import { Link } from 'react-router-dom';
import { useT } from '../shell/i18n/useT';
import { AuthBackdrop, GeneralError, useSignInNoticeText } from './AuthBackdrop';
import { completeTokenSignIn, type PopupResult } from './browserSignIn';
import { EmailStep } from './EmailStep';
import { OtpStep } from './OtpStep';
import { ProviderButtons } from './ProviderButtons';
import { RegisterDetails } from './RegisterDetails';
import { StepIndicator } from './StepIndicator';
import { takeHandover } from './storage';
import { useBrowserSignIn } from './useBrowserSignIn';
import { useRegisterFlow } from './useRegisterFlow';

export function RegisterPage() {
  const t = useT();
  const flow = useRegisterFlow();
  const { enterOAuthSetup, inBrowserFlow } = flow;

  // A browser sign-up handed over by the sign-in page or a link is taken over once.
  useEffect(() => {
    if (inBrowserFlow) return;
    const handover = takeHandover();
    if (handover) enterOAuthSetup(handover.email, handover.profileToken, handover.provider);
  }, [enterOAuthSetup, inBrowserFlow]);

  const browser = useBrowserSignIn((result: PopupResult) => {
    if (result.type === 'brivan-oauth-profile') {
      enterOAuthSetup(result.email ?? '', result.oauthProfileToken, result.provider ?? '');
    } else {
      completeTokenSignIn(result.accessToken, result.refreshToken);
    }
  });

  const noticeText = useSignInNoticeText(browser.notice);

  return (
    <AuthBackdrop subtitle={t('auth.register')}>
      <StepIndicator step={flow.step} />
      <GeneralError text={flow.errors.general ?? noticeText} />
      {flow.step === 'email' && (
        <>
          <EmailStep id="register-email" flow={flow} submitText={t('otp.sendCode')} />
          <ProviderButtons busy={browser.busy} onStart={(p) => void browser.start(p)} />
        </>
      )}
      {flow.step === 'otp' && (
        <>
          <p className="auth-card__note">{t('otp.subtitle', { email: flow.email })}</p>
          <OtpStep flow={flow} />
        </>
      )}
      {flow.step === 'details' && <RegisterDetails flow={flow} />}
      <p className="auth-card__footer">
        {t('auth.hasAccount')}{' '}
        <Link className="auth-link" to="/login">
          {t('auth.login')}
        </Link>
      </p>
    </AuthBackdrop>
  );
}
