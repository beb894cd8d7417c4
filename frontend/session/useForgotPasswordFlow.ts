import { useState } from 'react';
import { getApiErrorMessage } from './apiErrors';
import { authService } from './authService';
import { useEmailCodeSteps } from './useEmailCodeSteps';
import { VALIDATION_TEXT, isValidPassword } from './validation';

export type ResetStep = 'email' | 'otp' | 'newPassword';

export function useForgotPasswordFlow() {
  const steps = useEmailCodeSteps({
    purpose: 'reset',
    afterCode: 'newPassword',
    hideAddressVerdicts: true,
  });
  const { step, setStep, email, verificationToken, setErrors, run } = steps;
  const [newPassword, setNewPassword] = useState('');
  const [confirmPassword, setConfirmPassword] = useState('');
  const [success, setSuccess] = useState(false);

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
    setEmail: steps.setEmail,
    code: steps.code,
    setCode: steps.setCode,
    newPassword,
    setNewPassword,
    confirmPassword,
    setConfirmPassword,
    success,
    errors: steps.errors,
    busy: steps.busy,
    cooldown: steps.cooldown,
    sendCode: steps.sendCode,
    verify: steps.verify,
    reset,
    back,
  };
}
