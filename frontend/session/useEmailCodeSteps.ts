import { useState } from 'react';
import { currentLanguage } from '../shell/i18n/i18n';
import { getApiErrorMessage, getApiErrorReason, isRefusal } from './apiErrors';
import { authService } from './authService';
import { RESEND_COOLDOWN_S, type FormErrors } from './formErrors';
import { useCooldown } from './useCooldown';
import { VALIDATION_TEXT, isValidEmail, normaliseCode } from './validation';

interface EmailCodeOptions<Next extends string> {
  /** What the code is asked for. */
  purpose: 'register' | 'reset';
  /** The step a verified code leads to. */
  afterCode: Next;
  /**
   * When set, only a cooldown or a failure without a verdict (no answer, a time-out, a server
   * fault, a rate limit) is shown after a failed send; any refusal, which may be a verdict on
   * the address (such as "no account"), moves on as if the code had been sent, so addresses
   * cannot be probed.
   */
  hideAddressVerdicts?: boolean;
}

/**
 * The first two steps of registration and reset: an address, a code sent to it and its
 * verification, with the busy flag, the form errors and the resend pause they share.
 */
export function useEmailCodeSteps<Next extends string>({
  purpose,
  afterCode,
  hideAddressVerdicts = false,
}: EmailCodeOptions<Next>) {
  const [step, setStep] = useState<'email' | 'otp' | Next>('email');
  const [email, setEmail] = useState('');
  const [code, setCode] = useState('');
  const [verificationToken, setVerificationToken] = useState('');
  // The address a code was last sent to, and the address and code the token proves, so that
  // going back a step and on again neither spends the used code twice nor asks for a new one
  // during the resend pause.
  const [sentTo, setSentTo] = useState('');
  const [verified, setVerified] = useState<{ email: string; code: string } | null>(null);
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
    setSentTo(email);
    setVerified(null);
    setStep('otp');
    cooldown.start(RESEND_COOLDOWN_S);
  };

  /** Sends a code (also the resend button); `resend` asks for a new one even for the same address. */
  const sendCode = ({ resend = false }: { resend?: boolean } = {}) => {
    if (!isValidEmail(email)) {
      setErrors({ email: VALIDATION_TEXT.email });
      return Promise.resolve();
    }
    setErrors({});
    if (!resend && verified?.email === email) {
      // Back at the address step after the code was accepted: the address is still proven.
      setStep(afterCode);
      return Promise.resolve();
    }
    if (!resend && sentTo === email && cooldown.seconds > 0) {
      // The code sent a moment ago still counts: back to typing it, the pause running on.
      setStep('otp');
      return Promise.resolve();
    }
    return run(async () => {
      try {
        await authService.sendOtp({ email, type: purpose, locale: currentLanguage() });
        codeSent();
      } catch (error) {
        // Only a refusal can be a verdict on the address; a failure says nothing about it.
        const shown =
          !hideAddressVerdicts || getApiErrorReason(error) === 'OTP_COOLDOWN' || !isRefusal(error);
        if (shown) setErrors({ general: getApiErrorMessage(error) });
        else codeSent();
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
    if (verified?.email === email && verified.code === typed) {
      // This code was accepted before and spent: its token still proves the address.
      setStep(afterCode);
      return Promise.resolve();
    }
    return run(async () => {
      try {
        const answer = await authService.verifyOtp({ email, code: typed, type: purpose });
        setVerificationToken(answer.verificationToken);
        setVerified({ email, code: typed });
        setStep(afterCode);
      } catch (error) {
        setErrors({ otp: getApiErrorMessage(error) });
      }
    });
  };

  return {
    step,
    setStep,
    email,
    setEmail,
    code,
    setCode,
    verificationToken,
    errors,
    setErrors,
    busy,
    run,
    cooldown: cooldown.seconds,
    sendCode,
    verify,
  };
}

/** What the address and code steps read from a registration or reset flow. */
export interface EmailCodeFlow {
  email: string;
  setEmail: (email: string) => void;
  code: string;
  setCode: (code: string) => void;
  errors: FormErrors;
  busy: boolean;
  cooldown: number;
  sendCode: (options?: { resend?: boolean }) => Promise<void>;
  verify: () => Promise<void>;
  back: () => void;
}
