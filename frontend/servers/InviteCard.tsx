import clsx from 'clsx';
import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useMessageStore } from '../chat/useMessageStore';
import { getApiErrorReason } from '../session/apiErrors';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { BANNED_REASON } from './inviteErrors';
import { inviteService } from './inviteService';
import { ServerIconFace } from './ServerIconFace';
import type { InviteInfo } from './types';
import { useServerStore } from './useServerStore';
import './servers.css';

type CardState = { kind: 'loading' } | { kind: 'invalid' } | { kind: 'ready'; info: InviteInfo };

/** The card under a message that holds an invite link: the server, and a way in. */
export function InviteCard({ code }: { code: string }) {
  const t = useT();
  const navigate = useNavigate();
  // The answer is kept with the code it is for, so a new code shows the placeholder again.
  const [result, setResult] = useState<{ code: string; state: CardState } | null>(null);
  const state: CardState = result?.code === code ? result.state : { kind: 'loading' };
  const setState = (next: CardState) => setResult({ code, state: next });
  const [joining, setJoining] = useState(false);
  const serverId = state.kind === 'ready' ? state.info.server.id : undefined;
  const member = useServerStore((s) => !!serverId && s.servers.some((x) => x.id === serverId));

  useEffect(() => {
    let live = true;
    const settle = (next: CardState) => {
      if (live) setResult({ code, state: next });
    };
    inviteService.getInviteInfo(code).then(
      (info) => settle(info.valid ? { kind: 'ready', info } : { kind: 'invalid' }),
      () => settle({ kind: 'invalid' }),
    );
    return () => {
      live = false;
    };
  }, [code]);

  const open = (id: string) => {
    useServerStore.getState().setActiveServer(id);
    useMessageStore.getState().setActiveDmChannel(null);
    void navigate(`/channels/${id}`);
  };
  const join = async () => {
    setJoining(true);
    try {
      const server = await inviteService.joinByInvite(code);
      useServerStore.getState().addServer(server);
      open(server.id);
    } catch (failure) {
      // A ban is the user's, not the invite's: the card stays as it is and the reason is told.
      if (getApiErrorReason(failure) === BANNED_REASON) toast.error(t('invite.banned'));
      else setState({ kind: 'invalid' });
    } finally {
      setJoining(false);
    }
  };

  if (state.kind === 'loading') {
    return (
      <div className="invite-card invite-card--loading" aria-busy="true">
        <span className="invite-card__pulse invite-card__pulse--icon" />
        <span className="invite-card__pulse" />
      </div>
    );
  }
  if (state.kind === 'invalid') {
    return (
      <div className="invite-card invite-card--invalid">
        <span aria-hidden="true">🔗</span>
        {t('invite.invalidOrExpired')}
      </div>
    );
  }
  const { server } = state.info;
  return (
    <div className="invite-card">
      <div className={clsx('invite-card__banner', server.iconUrl && 'invite-card__banner--soft')} />
      <div className="invite-card__body">
        <div className="invite-card__icon">
          <ServerIconFace server={server} />
        </div>
        <div className="invite-card__text">
          <strong>{server.name}</strong>
          <span className="invite-card__count">
            {t('invite.memberCount', { count: server.memberCount })}
          </span>
          {server.description && <p className="invite-card__description">{server.description}</p>}
        </div>
        {member ? (
          <Button size="sm" onClick={() => open(server.id)}>
            {t('invite.goToServer')}
          </Button>
        ) : (
          <Button size="sm" disabled={joining} onClick={() => void join()}>
            {joining ? '...' : t('invite.join')}
          </Button>
        )}
      </div>
    </div>
  );
}
