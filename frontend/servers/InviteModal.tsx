import { useEffect, useState } from 'react';
import { friendService } from '../social/friendService';
import type { Friend } from '../social/types';
import { useT } from '../shell/i18n/useT';
import { Modal } from '../shell/ui/Modal';
import { InviteFriendList } from './InviteFriendList';
import { InviteLinkMaker } from './InviteLinkMaker';
import { serverService } from './serverService';
import type { ServerMember } from './types';

export interface InviteModalProps {
  open: boolean;
  onClose: () => void;
  serverId: string;
  serverName: string;
}

/** Inviting friends by direct message, or making a link to share. */
export function InviteModal({ open, onClose, serverId, serverName }: InviteModalProps) {
  const t = useT();
  const [friends, setFriends] = useState<Friend[]>([]);
  const [members, setMembers] = useState<ServerMember[]>([]);
  // The link made in this dialog; invites sent to friends reuse it.
  const [link, setLink] = useState<string | null>(null);
  const [round, setRound] = useState(0);

  useEffect(() => {
    if (!open) return;
    let live = true;
    friendService.getFriends().then(
      (list) => live && setFriends(list),
      () => live && setFriends([]),
    );
    serverService.getMembers(serverId).then(
      (list) => live && setMembers(list),
      () => live && setMembers([]),
    );
    return () => {
      live = false;
      setLink(null);
      setRound((n) => n + 1);
    };
  }, [open, serverId]);

  return (
    <Modal
      open={open}
      onClose={onClose}
      title={t('invite.title', { server: serverName })}
      width="md"
    >
      <InviteFriendList
        key={`friends-${round}`}
        friends={friends}
        members={members}
        serverId={serverId}
        serverName={serverName}
        link={link}
      />
      <InviteLinkMaker key={`link-${round}`} serverId={serverId} link={link} onLink={setLink} />
    </Modal>
  );
}
