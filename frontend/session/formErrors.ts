/** Errors of a sign-in form: under a field, or `general` in the box above the form. */
export type FormErrors = Partial<
  Record<'email' | 'password' | 'username' | 'otp' | 'general', string>
>;

export const hasErrors = (errors: FormErrors): boolean => Object.keys(errors).length > 0;

/** The seconds a new code must wait after one was sent. */
export const RESEND_COOLDOWN_S = 60;
