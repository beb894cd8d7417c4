import { useT } from '../shell/i18n/useT';
import { Spinner } from '../shell/ui/Spinner';
import type { SignInProvider } from './pendingSignIn';

const PROVIDERS: ReadonlyArray<{ id: SignInProvider; label: string; mark: string }> = [
  { id: 'google', label: 'Google', mark: 'G' },
  { id: 'steam', label: 'Steam', mark: 'S' },
];

interface ProviderButtonsProps {
  busy: Record<SignInProvider, boolean>;
  onStart: (provider: SignInProvider) => void;
}

/** "or continue with" and the Google and Steam buttons. */
export function ProviderButtons({ busy, onStart }: ProviderButtonsProps) {
  const t = useT();
  return (
    <div className="auth-providers">
      <p className="auth-providers__divider">{t('auth.orContinueWith')}</p>
      <div className="auth-providers__row">
        {PROVIDERS.map(({ id, label, mark }) => (
          <button
            key={id}
            type="button"
            className={`auth-provider auth-provider--${id}`}
            disabled={busy[id]}
            aria-busy={busy[id] || undefined}
            onClick={() => onStart(id)}
          >
            {busy[id] ? (
              <Spinner size={16} />
            ) : (
              <span className="auth-provider__mark" aria-hidden="true">
                {mark}
              </span>
            )}
            {label}
          </button>
        ))}
      </div>
    </div>
  );
}
