/** The form rules of the sign-in, registration and reset screens. */
export const isValidEmail = (value: string): boolean => /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(value);

export const isValidUsername = (value: string): boolean => /^[A-Za-z0-9_]{3,32}$/.test(value);

/** At least 8 characters, one capital letter and one digit. */
export const isValidPassword = (value: string): boolean =>
  value.length >= 8 && /[A-Z]/.test(value) && /[0-9]/.test(value);

/** Fixed texts of the rules, shown in English in every language. */
export const VALIDATION_TEXT = {
  email: 'Invalid email address',
  passwordRequired: 'Password is required',
  code: 'Enter 6-digit code',
  passwordRule: 'Min 8 chars, 1 uppercase, 1 lowercase, 1 number',
  usernameRule: '3-32 chars, letters/numbers/underscores only',
  passwordsDiffer: 'Passwords do not match',
} as const;

/** A typed code without its white space. */
export const normaliseCode = (value: string): string => value.replace(/\s+/g, '');
