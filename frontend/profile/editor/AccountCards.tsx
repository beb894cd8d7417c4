import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useMessageStore } from '../../chat/useMessageStore';
import { useServerStore } from '../../servers/useServerStore';
import { useAuthStore } from '../../session/useAuthStore';
import { useT } from '../../shell/i18n/useT';
import { membersText } from '../views/memberCount';
import { ServerGridIcon } from '../views/ServerGridIcon';

/** The user's servers, two per row; choosing one opens it. */
export function MyServersCard() {
  const t = useT();
  const navigate = useNavigate();
  const servers = useServerStore((s) => s.servers);
  return (
    <section className="profile-box">
      <h3>{t('profile.myServers')}</h3>
      {servers.length === 0 && <p className="profile-hint">{t('profile.noServers')}</p>}
      <div className="profile-grid">
        {servers.map((server) => (
          <button
            key={server.id}
            type="button"
            className="profile-grid__item"
            onClick={() => {
              useServerStore.getState().setActiveServer(server.id);
              useMessageStore.getState().setActiveDmChannel(null);
              navigate('/channels');
            }}
          >
            <ServerGridIcon server={server} />
            <span className="profile-grid__text">
              <span>{server.name}</span>
              <span className="profile-grid__muted">
                {server.memberCount == null
                  ? `— ${t('common.members', 'members')}`
                  : membersText(t, server.memberCount)}
              </span>
            </span>
          </button>
        ))}
      </div>
    </section>
  );
}

/** The account's e-mail address and the sign-out, confirmed in place. */
export function AccountCard() {
  const t = useT();
  const navigate = useNavigate();
  const email = useAuthStore((s) => s.user?.email);
  const [confirming, setConfirming] = useState(false);
  return (
    <section className="profile-box">
      <h3>{t('profile.account')}</h3>
      <p>
        {t('profile.email')}: {email || '—'}
      </p>
      {confirming ? (
        <div className="profile-field__row">
          <span>{t('profile.logoutConfirm')}</span>
          <button
            type="button"
            className="btn btn--danger btn--sm"
            onClick={() => {
              // The sign-out empties every store of the account and the window shrinks to the
              // sign-in one; a reload would race that shrink and play the start-up splash again.
              useAuthStore.getState().logout();
              void navigate('/', { replace: true });
            }}
          >
            {t('profile.logout')}
          </button>
          <button
            type="button"
            className="btn btn--ghost btn--sm"
            onClick={() => setConfirming(false)}
          >
            {t('common.cancel')}
          </button>
        </div>
      ) : (
        <button
          type="button"
          className="btn btn--secondary btn--sm"
          onClick={() => setConfirming(true)}
        >
          {t('profile.logout')}
        </button>
      )}
    </section>
  );
}
