import { Input } from '../shell/ui/Input';

export interface PasswordFieldProps {
  id: string;
  label: string;
  /** "current-password" where an account signs in, "new-password" where one is chosen. */
  autoComplete: 'current-password' | 'new-password';
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
  error?: string;
  hint?: string;
}

/** A password field of the sign-in, registration and reset forms. */
export function PasswordField({ onChange, ...field }: PasswordFieldProps) {
  return <Input {...field} type="password" onChange={(e) => onChange(e.target.value)} />;
}
