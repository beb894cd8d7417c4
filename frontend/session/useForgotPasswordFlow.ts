import { useState } from 'react';
import { currentLanguage } from '../shell/i18n/i18n';
import { getApiErrorMessage, getApiErrorReason, isTransportFailure } from './apiErrors';
import { authService } from './authService';
import { RESEND_COOLDOWN_S, type FormErrors } from './formErrors';
import { useCooldown } from './useCooldown';
import { VALIDATION_TEXT, isValidEmail, isValidPassword, normaliseCode } from './validation';

export type ResetStep = 'email' | 'otp' | 'newPassword';

export function useForgotPasswordFlow() {
  const [step, setStep] = useState<ResetStep>('email');
  const [email, setEmail] = useState('');
  const [code, setCode] = useState('');
  const [verificationToken, setVerificationToken] = useState('');
  const [newPassword, setNewPassword] = useState('');
  const [confirmPassword, setConfirmPassword] = useState('');
  const [success, setSuccess] = useState(false);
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

  const codeSent = () => {
    setStep('otp');
    cooldown.start(RESEND_COOLDOWN_S);
  };

  const sendCode = () => {
    if (!isValidEmail(email)) {
      setErrors({ email: VALIDATION_TEXT.email });
      return Promise.resolve();
    }
    setErrors({});
    return run(async () => {
      try {
        await authService.sendOtp({ email, type: 'reset', locale: currentLanguage() });
        codeSent();
      } catch (error) {
        // A lost request or a server fault is shown; any verdict on the address (such as "no
        // account") moves on as if the code had been sent, so addresses cannot be probed.
        if (getApiErrorReason(error) === 'OTP_COOLDOWN' || isTransportFailure(error)) {
          setErrors({ general: getApiErrorMessage(error) });
        } else {
          codeSent();
        }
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
        const answer = await authService.verifyOtp({ email, code: typed, type: 'reset' });
        setVerificationToken(answer.verificationToken);
        setStep('newPassword');
      } catch (error) {
        setErrors({ otp: getApiErrorMessage(error) });
      }
    });
  };

  const reset = () => {
    if (!isValidPassword(newPassword)) {
      setErrors({ password: VALIDATION_TEXT.passwordRule });
      return Promise.resolve();
    }
    if (newPassword !== confirmPassword) {
      setErrors({ general: VALIDATION_TEXT.passwordsDiffer });
      return Promise.resolve();
    }
    setErrors({});
    return run(async () => {
      try {
        await authService.resetPassword({ email, verificationToken, newPassword });
        setSuccess(true);
      } catch (error) {
        setErrors({ general: getApiErrorMessage(error) });
      }
    });
  };

  const back = () => {
    setErrors({});
    if (step === 'newPassword') setStep('otp');
    else if (step === 'otp') setStep('email');
  };

  return {
    step,
    email,
    setEmail,
    code,
    setCode,
    newPassword,
    setNewPassword,
    confirmPassword,
    setConfirmPassword,
    success,
    errors,
    busy,
    cooldown: cooldown.seconds,
    sendCode,
    verify,
    reset,
    back,
  };
}
