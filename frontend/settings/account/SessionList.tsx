import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Spinner } from '../../shell/ui/Spinner';
import type { Session } from '../../session/types';
import { useSessionList } from './useSessionList';

const MAX_DEVICE_TEXT = 60;

export function deviceText(deviceInfo: string | undefined, unknown: string): string {
  if (!deviceInfo) return unknown;
  return deviceInfo.length > MAX_DEVICE_TEXT
    ? `${deviceInfo.slice(0, MAX_DEVICE_TEXT)}...`
    : deviceInfo;
}

export interface SessionListProps {
  /** Whether this device's own session can be ended from the list (it signs this device out). */
  canRevokeCurrent: boolean;
}

/** The account's sign-in sessions with their revoke buttons. */
export function SessionList({ canRevokeCurrent }: SessionListProps) {
  const t = useT();
  const { sessions, loading, revoking, currentId, revoke, revokeAll } = useSessionList();

  const row = (session: Session) => {
    const current = session.id === currentId;
    return (
      <li key={session.id} className="account-session">
        <div className="account-session__text">
          <span className="account-session__device">
            {current && <span className="account-session__dot" aria-hidden="true" />}
            {deviceText(session.deviceInfo, t('account.unknownDevice'))}
          </span>
          <span className="account-session__meta">
            {session.ipAddress || '—'} · {t('account.lastActive')}:{' '}
            {new Date(session.lastUsedAt).toLocaleString()}
          </span>
        </div>
        {(!current || canRevokeCurrent) && (
          <Button
            size="sm"
            variant="danger"
            disabled={revoking === session.id}
            onClick={() => void revoke(session.id)}
          >
            {revoking === session.id ? '...' : t('account.revoke')}
          </Button>
        )}
      </li>
    );
  };

  return (
    <section className="settings-section">
      <div className="settings-row account-sessions__head">
        <h3 className="settings-section__title">{t('account.sessionsTitle')}</h3>
        {sessions.length > 1 && (
          <Button size="sm" variant="secondary" onClick={() => void revokeAll()}>
            {t('account.revokeAll')}
          </Button>
        )}
      </div>
      {loading ? (
        <div className="account-sessions__loading">
          <Spinner size={20} />
        </div>
      ) : sessions.length === 0 ? (
        <p className="settings-note">{t('account.noSessions')}</p>
      ) : (
        <ul className="account-sessions">{sessions.map(row)}</ul>
      )}
    </section>
  );
}
