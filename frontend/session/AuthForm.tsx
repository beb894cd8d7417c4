import type { ReactNode } from 'react';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';

/** A sign-in screen's form: checked by the app rather than the browser, sent on Enter. */
export function AuthForm({ onSubmit, children }: { onSubmit: () => void; children: ReactNode }) {
  return (
    <form
      className="auth-form"
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        onSubmit();
      }}
    >
      {children}
    </form>
  );
}

interface SubmitButtonProps {
  busy: boolean;
  disabled?: boolean;
  children: ReactNode;
}

/** The full-width send button of a form, which reads "loading" while its request runs. */
export function SubmitButton({ busy, disabled, children }: SubmitButtonProps) {
  const t = useT();
  return (
    <Button type="submit" fullWidth loading={busy} disabled={disabled}>
      {busy ? t('common.loading') : children}
    </Button>
  );
}

/** The small "← Back" button that returns to the previous step. */
export function BackButton({ onClick }: { onClick: () => void }) {
  const t = useT();
  return (
    <Button variant="ghost" size="sm" onClick={onClick}>
      {'← '}
      {t('common.back')}
    </Button>
  );
}
