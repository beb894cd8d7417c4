import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { getApiErrorMessage } from './apiErrors';
import { authService } from './authService';
import { hasErrors, type FormErrors } from './formErrors';
import { startFormSession } from './signInRecord';
import { VALIDATION_TEXT, isValidEmail } from './validation';

export function useLoginForm() {
  const navigate = useNavigate();
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [errors, setErrors] = useState<FormErrors>({});
  const [busy, setBusy] = useState(false);

  const submit = async () => {
    if (busy) return;
    const found: FormErrors = {};
    if (!isValidEmail(email)) found.email = VALIDATION_TEXT.email;
    if (password === '') found.password = VALIDATION_TEXT.passwordRequired;
    setErrors(found);
    if (hasErrors(found)) return;
    setBusy(true);
    try {
      startFormSession(await authService.login({ email, password }));
      navigate('/');
    } catch (error) {
      setErrors({ general: getApiErrorMessage(error) });
    } finally {
      setBusy(false);
    }
  };

  return { email, setEmail, password, setPassword, errors, busy, submit };
}
