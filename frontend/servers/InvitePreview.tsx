import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { ServerIconFace } from './ServerIconFace';
import type { InviteInfo } from './types';

export interface InvitePreviewProps {
  info: InviteInfo;
  busy: boolean;
  onJoin: () => void;
}

/** The server an invite leads to, with the join button. */
export function InvitePreview({ info, busy, onJoin }: InvitePreviewProps) {
  const t = useT();
  const { server } = info;
  return (
    <section className="invite-preview" aria-label={server.name}>
      <div className="invite-preview__icon">
        <ServerIconFace server={server} />
      </div>
      <div className="invite-preview__text">
        <strong>{server.name}</strong>
        {server.description && <p className="invite-preview__description">{server.description}</p>}
        <span className="invite-preview__count">
          {t('common.memberCount', '{{count}} members', { count: server.memberCount })}
        </span>
      </div>
      <Button loading={busy} onClick={onJoin}>
        {t('invite.joinServer')}
      </Button>
    </section>
  );
}
