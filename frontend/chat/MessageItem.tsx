import clsx from 'clsx';
import { memo, useState } from 'react';
import { DecoratedAvatar } from '../profile/DecoratedAvatar';
import { DisplayName } from '../profile/DisplayName';
import { getChatBubbleStyle } from '../profile/cosmetics/styles';
import type { CosmeticItem } from '../session/types';
import { useAuthStore } from '../session/useAuthStore';
import { useT } from '../shell/i18n/useT';
import { PinIcon, ReplyIcon } from './chatIcons';
import { formatMessageTime } from './format';
import { MessageActions } from './MessageActions';
import { MessageBody } from './MessageBody';
import { MessageContextMenu } from './MessageContextMenu';
import { MessageEditBox } from './MessageEditBox';
import { ReactionPills } from './ReactionPills';
import type { Message } from './types';
import { useAuthorPopups } from './useAuthorPopups';
import { useClockText } from '../shell/clock/useClockText';
import { useLocale } from '../shell/i18n/useLocale';

export interface SenderDecorations {
  avatarDecoration?: CosmeticItem | null;
  nameColor?: CosmeticItem | null;
  chatBubble?: CosmeticItem | null;
}

export interface MessageItemProps {
  message: Message;
  isCompact?: boolean;
  onReply: (id: string) => void;
  onEdit: (id: string, text: string) => void;
  onDelete: (id: string) => void;
  onReaction: (id: string, emoji: string) => void;
  onPin?: (id: string) => void;
  onUnpin?: (id: string) => void;
  showPinButton?: boolean;
  senderName?: string;
  senderAvatar?: string | null;
  senderDecorations?: SenderDecorations;
  /** Shows the quoted message of a reply in the list. */
  onJumpTo?: (id: string) => void;
}

const QUOTE_LENGTH = 80;
const nothing = () => {};

/** The quoted message of a reply; with its id known, a click shows it in the list. */
function ReplyQuote({
  quote,
  onJumpTo,
}: {
  quote: NonNullable<Message['replyTo']>;
  onJumpTo?: (id: string) => void;
}) {
  const inner = (
    <>
      <ReplyIcon size={12} />
      <span className="message__quote-name">{quote.user?.username}</span>
      <span className="message__quote-text">{(quote.content ?? '').slice(0, QUOTE_LENGTH)}</span>
    </>
  );
  const id = quote.id;
  if (!id || !onJumpTo) return <div className="message__quote">{inner}</div>;
  return (
    <button
      type="button"
      className="message__quote message__quote--link"
      onClick={() => onJumpTo(id)}
    >
      {inner}
    </button>
  );
}

/** One message row: author, time, quote, content, reactions, the hover bar and the menu. */
export const MessageItem = memo(function MessageItem({
  message,
  isCompact = false,
  onReply,
  onEdit,
  onDelete,
  onReaction,
  onPin = nothing,
  onUnpin = nothing,
  showPinButton = false,
  senderName,
  senderAvatar,
  senderDecorations,
  onJumpTo,
}: MessageItemProps) {
  const t = useT();
  const ownId = useAuthStore((s) => s.user?.id);
  const locale = useLocale();
  const [hovered, setHovered] = useState(false);
  const [editing, setEditing] = useState(false);
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);
  const name = senderName || message.user?.displayName || message.user?.username || 'User';
  const author = useAuthorPopups(message, name);
  const isOwn = !!ownId && message.userId === ownId;
  // "now", "5m", then the clock: the age moves on while the row is shown.
  const time = useClockText((now) => formatMessageTime(message.createdAt, now, locale));

  if (message.isDeleted) {
    return <div className="message message--deleted">{t('chat.messageDeleted')}</div>;
  }

  const avatar = senderAvatar ?? message.user?.avatarUrl ?? null;
  const bubble = getChatBubbleStyle(senderDecorations?.chatBubble?.styleConfig);
  return (
    <div
      className={clsx('message', isCompact && 'message--compact', hovered && 'message--hovered')}
      data-message-id={message.id}
      onMouseEnter={() => setHovered(true)}
      // A row drawn under a pointer that has not moved since gets no enter; the next move
      // over any of its parts shows the bar.
      onMouseOver={hovered ? undefined : () => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
      onContextMenu={(event) => {
        event.preventDefault();
        setMenu({ x: event.clientX, y: event.clientY });
      }}
    >
      <div className="message__gutter">
        {isCompact ? (
          <span className="message__compact-time">{time}</span>
        ) : (
          <button
            type="button"
            className="message__avatar"
            aria-label={name}
            onClick={author.onClick}
            onContextMenu={author.onContextMenu}
          >
            <DecoratedAvatar
              src={avatar}
              alt={name}
              size="sm"
              decoration={senderDecorations?.avatarDecoration ?? null}
            />
          </button>
        )}
      </div>
      <div className="message__main">
        {!isCompact && (
          <div className="message__header">
            <button
              type="button"
              className="message__author"
              onClick={author.onClick}
              onContextMenu={author.onContextMenu}
            >
              <DisplayName
                name={name || 'Unknown'}
                nameColor={senderDecorations?.nameColor ?? null}
              />
            </button>
            <time className="message__time" dateTime={message.createdAt}>
              {time}
            </time>
            {message.isPinned && <PinIcon className="message__pin" size={12} fill="currentColor" />}
            {message.editedAt && (
              <span className="message__edited">({t('chat.messageEdited')})</span>
            )}
          </div>
        )}
        {message.replyTo && <ReplyQuote quote={message.replyTo} onJumpTo={onJumpTo} />}
        {editing ? (
          <MessageEditBox
            initial={message.content}
            onSave={(text) => onEdit(message.id, text)}
            onClose={() => setEditing(false)}
          />
        ) : (
          <MessageBody message={message} bubbleStyle={bubble} />
        )}
        {/* A grouped row has no header: its edit mark follows the text. */}
        {isCompact && message.editedAt && !editing && (
          <span className="message__edited">({t('chat.messageEdited')})</span>
        )}
        {message.reactions && (
          <ReactionPills
            reactions={message.reactions}
            ownId={ownId}
            onToggle={(emoji) => onReaction(message.id, emoji)}
          />
        )}
      </div>
      {hovered && !editing && (
        <MessageActions
          messageId={message.id}
          isOwn={isOwn}
          isPinned={!!message.isPinned}
          showPinButton={showPinButton}
          onReaction={onReaction}
          onReply={onReply}
          onEdit={() => setEditing(true)}
          onDelete={onDelete}
          onPin={onPin}
          onUnpin={onUnpin}
        />
      )}
      {menu && (
        <MessageContextMenu
          message={message}
          isOwn={isOwn}
          onReply={() => onReply(message.id)}
          onEdit={() => setEditing(true)}
          onDelete={() => onDelete(message.id)}
          x={menu.x}
          y={menu.y}
          onClose={() => {
            // The pointer may have left while the menu covered the row.
            setMenu(null);
            setHovered(false);
          }}
        />
      )}
      {author.popups}
    </div>
  );
});
