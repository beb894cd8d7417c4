import { useCallback, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { currentLanguage } from '../shell/i18n/i18n';
import { getApiErrorMessage } from './apiErrors';
import { authService, type RegisterBody } from './authService';
import { RESEND_COOLDOWN_S, hasErrors, type FormErrors } from './formErrors';
import { signInRecord } from './signInRecord';
import { useAuthStore } from './useAuthStore';
import { useCooldown } from './useCooldown';
import {
  VALIDATION_TEXT,
  isValidEmail,
  isValidPassword,
  isValidUsername,
  normaliseCode,
} from './validation';

export type RegisterStep = 'email' | 'otp' | 'details';

interface BrowserFlow {
  profileToken: string;
  provider: string;
  providerEmail: string;
}

export function useRegisterFlow() {
  const navigate = useNavigate();
  const [step, setStep] = useState<RegisterStep>('email');
  const [email, setEmail] = useState('');
  const [code, setCode] = useState('');
  const [verificationToken, setVerificationToken] = useState('');
  const [username, setUsername] = useState('');
  const [password, setPassword] = useState('');
  const [kvkkConsent, setKvkkConsent] = useState(false);
  const [dataProcessingConsent, setDataProcessingConsent] = useState(false);
  const [browserFlow, setBrowserFlow] = useState<BrowserFlow | null>(null);
  const [errors, setErrors] = useState<FormErrors>({});
  const [busy, setBusy] = useState(false);
  const cooldown = useCooldown();

  const run = async (work: () => Promise<void>) => {
    if (busy) return;
    setBusy(true);
    try {
      await work();
    } finally {
      setBusy(false);
    }
  };

  const sendCode = () => {
    if (!isValidEmail(email)) {
      setErrors({ email: VALIDATION_TEXT.email });
      return Promise.resolve();
    }
    setErrors({});
    return run(async () => {
      try {
        await authService.sendOtp({ email, type: 'register', locale: currentLanguage() });
        setStep('otp');
        cooldown.start(RESEND_COOLDOWN_S);
      } catch (error) {
        setErrors({ general: getApiErrorMessage(error) });
      }
    });
  };

  const verify = () => {
    const typed = normaliseCode(code);
    if (typed.length !== 6) {
      setErrors({ otp: VALIDATION_TEXT.code });
      return Promise.resolve();
    }
    setErrors({});
    return run(async () => {
      try {
        const answer = await authService.verifyOtp({ email, code: typed, type: 'register' });
        setVerificationToken(answer.verificationToken);
        setStep('details');
      } catch (error) {
        setErrors({ otp: getApiErrorMessage(error) });
      }
    });
  };

  const register = () => {
    const found: FormErrors = {};
    if (!isValidPassword(password)) found.password = VALIDATION_TEXT.passwordRule;
    if (!isValidUsername(username)) found.username = VALIDATION_TEXT.usernameRule;
    setErrors(found);
    if (hasErrors(found)) return Promise.resolve();
    const body: RegisterBody = browserFlow
      ? {
          email,
          password,
          username,
          kvkkConsent,
          dataProcessingConsent,
          oauthToken: browserFlow.profileToken,
          ...(browserFlow.provider === 'steam' ? { verificationToken } : {}),
        }
      : { email, password, username, verificationToken, kvkkConsent, dataProcessingConsent };
    return run(async () => {
      try {
        const { tokens, user } = await authService.register(body);
        useAuthStore.getState().login(tokens.accessToken, tokens.refreshToken, signInRecord(user));
        navigate('/');
      } catch (error) {
        setErrors({ general: getApiErrorMessage(error) });
      }
    });
  };

  const back = () => {
    setErrors({});
    if (step === 'details' && browserFlow) {
      setBrowserFlow(null);
      setEmail('');
      setStep('email');
    } else if (step === 'details') {
      setStep('otp');
    } else if (step === 'otp') {
      setStep('email');
    }
  };

  /** Takes over a new account found through Google or Steam. */
  const enterOAuthSetup = useCallback(
    (providerEmail: string, profileToken: string, provider: string) => {
      setBrowserFlow({ profileToken, provider, providerEmail });
      setErrors({});
      if (provider === 'google' && providerEmail) {
        setEmail(providerEmail);
        setStep('details');
      } else {
        setStep('email');
      }
    },
    [],
  );

  return {
    step,
    email,
    setEmail,
    code,
    setCode,
    username,
    setUsername,
    password,
    setPassword,
    kvkkConsent,
    setKvkkConsent,
    dataProcessingConsent,
    setDataProcessingConsent,
    inBrowserFlow: browserFlow !== null,
    errors,
    busy,
    cooldown: cooldown.seconds,
    sendCode,
    verify,
    register,
    back,
    enterOAuthSetup,
  };
}
