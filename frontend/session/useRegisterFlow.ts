import { useCallback, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { getApiErrorMessage } from './apiErrors';
import { authService, type RegisterBody } from './authService';
import { hasErrors, type FormErrors } from './formErrors';
import { startFormSession } from './signInRecord';
import { useEmailCodeSteps } from './useEmailCodeSteps';
import { VALIDATION_TEXT, isValidPassword, isValidUsername } from './validation';

export type RegisterStep = 'email' | 'otp' | 'details';

interface BrowserFlow {
  profileToken: string;
  provider: string;
  providerEmail: string;
}

export function useRegisterFlow() {
  const navigate = useNavigate();
  const steps = useEmailCodeSteps({ purpose: 'register', afterCode: 'details' });
  const { step, setStep, email, setEmail, verificationToken, setErrors, run } = steps;
  const [username, setUsername] = useState('');
  const [password, setPassword] = useState('');
  const [kvkkConsent, setKvkkConsent] = useState(false);
  const [dataProcessingConsent, setDataProcessingConsent] = useState(false);
  const [browserFlow, setBrowserFlow] = useState<BrowserFlow | null>(null);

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
        startFormSession(await authService.register(body));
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
    [setErrors, setEmail, setStep],
  );

  return {
    step,
    email,
    setEmail,
    code: steps.code,
    setCode: steps.setCode,
    username,
    setUsername,
    password,
    setPassword,
    kvkkConsent,
    setKvkkConsent,
    dataProcessingConsent,
    setDataProcessingConsent,
    inBrowserFlow: browserFlow !== null,
    errors: steps.errors,
    busy: steps.busy,
    cooldown: steps.cooldown,
    sendCode: steps.sendCode,
    verify: steps.verify,
    register,
    back,
    enterOAuthSetup,
  };
}
