import { useState, type MouseEvent } from 'react';
import { UserProfilePopover } from '../profile/UserProfilePopover';
import { useServerStore } from '../servers/useServerStore';
import { useAuthStore } from '../session/useAuthStore';
import { MemberContextMenu } from '../social/MemberContextMenu';
import type { Message } from './types';

type Popup = { kind: 'profile' | 'menu'; x: number; y: number };

/**
 * The profile popover (click) and the user menu (right click) of a message's author, for every
 * author but the user; the user's own avatar and name do nothing.
 */
export function useAuthorPopups(message: Message, senderName: string) {
  const [popup, setPopup] = useState<Popup | null>(null);
  const ownId = useAuthStore((s) => s.user?.id);
  const isOwn = !!ownId && message.userId === ownId;

  const open = (kind: Popup['kind']) => (event: MouseEvent) => {
    if (isOwn) return;
    event.preventDefault();
    event.stopPropagation();
    setPopup({ kind, x: event.clientX, y: event.clientY });
  };

  const close = () => setPopup(null);
  const popups = popup && (
    <AuthorPopup popup={popup} message={message} name={senderName} onClose={close} />
  );
  return { onClick: open('profile'), onContextMenu: open('menu'), popups };
}

function AuthorPopup({
  popup,
  message,
  name,
  onClose,
}: {
  popup: Popup;
  message: Message;
  name: string;
  onClose: () => void;
}) {
  const ownId = useAuthStore((s) => s.user?.id);
  const ownerId = useServerStore(
    (s) => s.servers.find((server) => server.id === s.activeServerId)?.ownerId,
  );
  const member = useServerStore((s) => s.members.find((m) => m.userId === message.userId));
  if (popup.kind === 'profile')
    return <UserProfilePopover userId={message.userId} x={popup.x} y={popup.y} onClose={onClose} />;
  return (
    <MemberContextMenu
      userId={message.userId}
      username={member?.user?.username ?? message.user?.username ?? ''}
      displayName={name}
      isServerOwner={!!ownId && ownerId === ownId}
      targetIsOwner={ownerId === message.userId}
      x={popup.x}
      y={popup.y}
      onClose={onClose}
    />
  );
}
