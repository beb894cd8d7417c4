import clsx from 'clsx';
import { memo, type MouseEvent } from 'react';
import type { DmMember, Message } from '../chat/types';
import { AttachmentList } from '../chat/AttachmentList';
import { renderMarkdown } from '../chat/renderMarkdown';
import { DecoratedAvatar } from '../profile/DecoratedAvatar';
import { DisplayName } from '../profile/DisplayName';
import { getChatBubbleStyle, hasStyle } from '../profile/cosmetics/styles';
import type { CosmeticItem } from '../profile/cosmetics/types';
import { InviteCard } from '../servers/InviteCard';
import { extractInviteCode, removeInviteLink } from '../servers/inviteLinks';
import { useT } from '../shell/i18n/useT';
import { formatDmTime } from './dmNames';
import { useLocale } from '../shell/i18n/useLocale';
import { useClockText } from '../shell/clock/useClockText';

/** What a row draws of its author. */
export interface DmAuthor {
  own: boolean;
  name: string;
  /** The person's own name, whose initial stands in for a missing picture ("You" is no name). */
  avatarName: string;
  avatarUrl: string | null;
  decoration?: CosmeticItem | null;
  nameColor?: CosmeticItem | null;
  namePlate?: CosmeticItem | null;
  chatBubble?: CosmeticItem | null;
}

export interface DmMessageRowProps {
  message: Message;
  author: DmAuthor;
  compact: boolean;
  onMenu: (message: Message, event: MouseEvent) => void;
}

/** A message's author as a DM row draws it: the user, else the message's user and the member. */
export function dmAuthor(
  message: Message,
  member: DmMember | undefined,
  me: { id?: string; avatarUrl?: string | null } & Partial<Record<string, unknown>>,
  you: string,
): DmAuthor {
  if (message.userId === me.id) {
    const ownName = [me.displayName, me.username].find((n) => typeof n === 'string' && n !== '');
    return {
      own: true,
      name: you,
      avatarName: typeof ownName === 'string' ? ownName : you,
      avatarUrl: me.avatarUrl ?? null,
      decoration: me.activeAvatarDecoration as CosmeticItem | null | undefined,
      chatBubble: me.activeChatBubble as CosmeticItem | null | undefined,
    };
  }
  const user = message.user;
  const name =
    user?.displayName || user?.username || member?.displayName || member?.username || 'User';
  return {
    own: false,
    name,
    avatarName: name,
    avatarUrl: user?.avatarUrl ?? member?.avatarUrl ?? null,
    decoration: member?.activeAvatarDecoration,
    nameColor: member?.activeNameColor,
    namePlate: member?.activeNamePlate,
    chatBubble: member?.activeChatBubble,
  };
}

function DmMessageText({ message, bubble }: { message: Message; bubble?: CosmeticItem | null }) {
  const content = message.content ?? '';
  const code = extractInviteCode(content);
  const text = code ? removeInviteLink(content) : content;
  const style = getChatBubbleStyle(bubble?.styleConfig);
  const styled = hasStyle(style);
  const attachments = message.attachments ?? [];
  return (
    <>
      {text !== '' && (
        <div
          className={clsx('dm-bubble', styled && 'dm-bubble--styled')}
          style={styled ? style : undefined}
        >
          {renderMarkdown(text)}
        </div>
      )}
      {code && <InviteCard code={code} />}
      {attachments.length > 0 && <AttachmentList attachments={attachments} />}
    </>
  );
}

/** One message of a direct conversation: own ones on the right, others' on the left. */
export const DmMessageRow = memo(function DmMessageRow({
  message,
  author,
  compact,
  onMenu,
}: DmMessageRowProps) {
  const t = useT();
  const locale = useLocale();
  const deleted = !!message.isDeleted;
  // The clock, or the day and the clock once the day has passed while the row is shown.
  const time = useClockText((now) => formatDmTime(message.createdAt, new Date(now), locale));
  return (
    <div
      className={clsx('dm-row', author.own && 'dm-row--own', compact && 'dm-row--compact')}
      data-message-id={message.id}
      onContextMenu={deleted ? undefined : (event) => onMenu(message, event)}
    >
      <div className="dm-row__gutter">
        {!compact && (
          <DecoratedAvatar
            src={author.avatarUrl}
            alt={author.avatarName}
            size="sm"
            decoration={author.decoration}
          />
        )}
      </div>
      <div className="dm-row__content">
        {!compact && (
          <div className="dm-row__meta">
            <DisplayName
              name={author.name}
              nameColor={author.nameColor}
              namePlate={author.namePlate}
            />
            <time className="dm-row__time" dateTime={message.createdAt}>
              {time}
            </time>
          </div>
        )}
        {deleted ? (
          <div className="dm-bubble dm-bubble--deleted">{t('chat.messageDeleted')}</div>
        ) : (
          <DmMessageText message={message} bubble={author.chatBubble} />
        )}
      </div>
    </div>
  );
});
