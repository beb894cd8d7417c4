import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { formatClock } from '../../chat/format';
import { previewLine } from '../../chat/messagePreview';
import { hasLoadedPage, useMessageStore, type Message } from '../../chat/useMessageStore';
import { useT } from '../../shell/i18n/useT';
import type { Channel } from '../types';
import { CardAvatar } from './CardAvatar';
import { personOf, useMembers } from './cardPeople';
import { ChannelTypeIcon } from './ChannelTypeIcon';
import { ExpandIcon } from './dashboardIcons';
import { useLocale } from '../../shell/i18n/useLocale';
import { Button } from '../../shell/ui/Button';
import { usePreviewFailures } from './previewFailures';
import { readPreview } from './roomPreload';

const NO_MESSAGES: Message[] = [];
const NO_NAMES: string[] = [];
export const RING_MS = 2_000;

/** Rows of messages a card of the height shows. */
export const rowsFor = (height: number | null): number =>
  height === null ? 5 : Math.max(2, Math.floor((height - 86) / 22));

function rowText(m: Message): { text: string; clip: boolean } {
  const first = m.attachments?.[0];
  if (m.content) return { text: previewLine(m.content, m.type), clip: !!first };
  if (!first) return { text: '', clip: false };
  const mime = first.mimeType ?? '';
  const text = mime.startsWith('image/')
    ? 'Photo'
    : mime.startsWith('video/')
      ? 'Video'
      : first.name || 'File';
  return { text, clip: false };
}

export interface TextChannelCardProps {
  channel: Channel;
  selected: boolean;
  unread: number;
  onExpand: () => void;
}

/** A text or announcement card: the newest messages as they fit, typing, senders and a ring. */
export function TextChannelCard({ channel, selected, unread, onExpand }: TextChannelCardProps) {
  const t = useT();
  const locale = useLocale();
  const members = useMembers();
  const messages = useMessageStore((s) => s.messages[channel.id] ?? NO_MESSAGES);
  const typing = useMessageStore((s) => s.typingUsers[channel.id] ?? NO_NAMES);
  const loaded = useMessageStore((s) => hasLoadedPage(s, channel.id));
  const failed = usePreviewFailures((s) => !!s.failed[channel.id]) && !loaded;
  const body = useRef<HTMLDivElement>(null);
  const [height, setHeight] = useState<number | null>(null);
  const [ringed, setRinged] = useState(false);
  const count = useRef(messages.length);

  useLayoutEffect(() => {
    const card = body.current?.closest<HTMLElement>('.grid-card');
    if (!card || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setHeight(card.getBoundingClientRect().height));
    observer.observe(card);
    return () => observer.disconnect();
  }, []);

  useEffect(() => {
    const before = count.current;
    count.current = messages.length;
    if (before === 0 || messages.length <= before || selected) return;
    setRinged(true);
    const timer = setTimeout(() => setRinged(false), RING_MS);
    return () => clearTimeout(timer);
  }, [messages.length, selected]);

  const shown = messages.slice(-rowsFor(height));
  const senders = [...new Set(shown.map((m) => m.userId))].slice(0, 4);
  return (
    <div className="channel-card__text" ref={body} data-ringed={ringed || undefined}>
      <div className="channel-card__head">
        <ChannelTypeIcon type={channel.type} icon={channel.icon} />
        <span className="channel-card__name" style={{ color: channel.textColor ?? undefined }}>
          {channel.name}
        </span>
        <button
          type="button"
          className="channel-card__expand"
          title="Büyüt"
          aria-label={`Büyüt ${channel.name}`}
          onClick={(e) => {
            e.stopPropagation();
            onExpand();
          }}
        >
          <ExpandIcon size={14} />
        </button>
        <span aria-hidden="true">⋯</span>
        {unread > 0 && <span className="channel-card__badge">{unread > 99 ? '99+' : unread}</span>}
      </div>
      {/* Without messages the body shows the topic: the head does not repeat it. */}
      {channel.topic && shown.length > 0 && (
        <div className="channel-card__topic">{channel.topic}</div>
      )}
      {shown.length === 0 && failed ? (
        <div className="channel-card__failed" role="alert">
          <span>{t('chat.historyLoadFailed')}</span>
          <Button
            variant="secondary"
            size="sm"
            onClick={(e) => {
              e.stopPropagation();
              void readPreview(channel.id);
            }}
          >
            {t('errors.retry')}
          </Button>
        </div>
      ) : shown.length === 0 ? (
        <p className="channel-card__empty">
          {channel.topic || t('chat.noMessages', 'No messages yet. Start the conversation!')}
        </p>
      ) : (
        <ul className="channel-card__rows">
          {shown.map((m) => {
            const row = rowText(m);
            return (
              <li key={m.id} className="channel-card__row">
                <strong>{personOf(members, m.userId).name}</strong>
                <span className="channel-card__row-text">
                  {row.clip && '📎 '}
                  {row.text}
                </span>
                <time>{formatClock(m.createdAt, locale)}</time>
              </li>
            );
          })}
        </ul>
      )}
      {typing.length > 0 ? (
        <div className="channel-card__typing">
          <span className="typing-dots" aria-hidden="true">
            <i style={{ animationDelay: '0ms' }} />
            <i style={{ animationDelay: '150ms' }} />
            <i style={{ animationDelay: '300ms' }} />
          </span>
          {typing.length === 1
            ? `${typing[0]} ${t('chat.typing', 'yazıyor...')}`
            : `${typing.length} ${t('chat.peopleTyping', 'kişi yazıyor...')}`}
        </div>
      ) : (
        shown.length > 0 && (
          <div className="channel-card__senders">
            {senders.map((id) => (
              <CardAvatar key={id} person={personOf(members, id)} />
            ))}
          </div>
        )
      )}
    </div>
  );
}
