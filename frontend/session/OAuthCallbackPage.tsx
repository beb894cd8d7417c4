import { useEffect, useRef } from 'react';
import { useNavigate } from 'react-router-dom';
import { Spinner } from '../shell/ui/Spinner';
import { completeTokenSignIn } from './browserSignIn';
import { parseCallbackFragment } from './links';
import { takePendingSignIn } from './pendingSignIn';
import { writeHandover } from './storage';
import { useAuthStore } from './useAuthStore';
import './session.css';

/**
 * The browser sign-in's answer in the address fragment. It counts only while a sign-in that this
 * page started is pending and nobody is signed in; the fragment is removed from the address first.
 */
export function OAuthCallbackPage() {
  const navigate = useNavigate();
  const handled = useRef(false);

  useEffect(() => {
    if (handled.current) return;
    handled.current = true;
    const fragment = window.location.hash.replace(/^#/, '');
    if (fragment === '') {
      navigate('/login', { replace: true });
      return;
    }
    window.history.replaceState(window.history.state, '', window.location.pathname);
    const result = parseCallbackFragment(fragment);
    const allowed = takePendingSignIn() && !useAuthStore.getState().isAuthenticated;
    if (!result || !allowed) {
      navigate('/login', { replace: true });
    } else if (result.kind === 'profile') {
      writeHandover({
        profileToken: result.profileToken,
        email: result.email,
        provider: result.provider,
      });
      navigate('/register', { replace: true });
    } else {
      completeTokenSignIn(result.accessToken, result.refreshToken);
    }
  }, [navigate]);

  return (
    <div className="auth-callback" role="status">
      <Spinner size={28} />
      <p>Giriş yapılıyor...</p>
    </div>
  );
}
