import { useState } from 'react';
import { followExternalLink } from '../../shell/links/openExternal';
import { webAddress } from '../../shell/links/webAddress';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { checklistItems, imageUrls, pollOptions, pollPercentages, totalVotes } from './content';
import type { BoardPost } from './types';
import { formatShortDate } from '../../chat/format';
import { useLocale } from '../../shell/i18n/useLocale';
import './boards.css';

export interface BoardPostPreviewProps {
  post: BoardPost;
  onVote: (optionIdx: number) => void;
  onToggleCheck: (itemIdx: number) => void;
}

const stop = (e: { stopPropagation: () => void }) => e.stopPropagation();

function hostOf(address: string): string {
  try {
    return new URL(address).hostname || address;
  } catch {
    return address;
  }
}

/** The image of an image post: the stored address first, then once more the raw one. */
function BoardImage({ url, more }: { url: string; more: number }) {
  const [raw, setRaw] = useState(false);
  const src = raw ? url : (resolveCdnUrl(url) ?? url);
  return (
    <div className="board-preview__image">
      <img src={src} alt="" onError={() => !raw && setRaw(true)} />
      {more > 0 && <span className="board-preview__more">{`+${more}`}</span>}
    </div>
  );
}

function Body({ post, onVote, onToggleCheck }: BoardPostPreviewProps) {
  const content = post.content ?? '';
  if (post.type === 'POLL') {
    const options = pollOptions(content) ?? [];
    const percents = pollPercentages(post, options.length);
    return (
      <div className="board-preview__poll">
        {options.map((option, i) => (
          <button
            key={i}
            type="button"
            className="board-preview__option"
            data-mine={post._myVote === i || undefined}
            onClick={(e) => {
              stop(e);
              onVote(i);
            }}
          >
            <span className="board-preview__bar" style={{ width: `${percents[i]}%` }} />
            <span>{option}</span>
            <span className="board-preview__percent">{`${percents[i]}%`}</span>
          </button>
        ))}
        <div className="board-preview__total">{`${totalVotes(post)} oy`}</div>
      </div>
    );
  }
  if (post.type === 'IMAGE') {
    const urls = imageUrls(content);
    return urls[0] ? <BoardImage url={urls[0]} more={urls.length - 1} /> : null;
  }
  if (post.type === 'CHECKLIST') {
    const items = checklistItems(content) ?? [];
    const done = items.filter((item) => item.checked).length;
    return (
      <div className="board-preview__checklist">
        <div className="board-preview__progress">
          <span style={{ width: items.length ? `${(done * 100) / items.length}%` : 0 }} />
        </div>
        <span className="board-preview__count">{`${done}/${items.length}`}</span>
        {items.slice(0, 4).map((item, i) => (
          <button
            key={i}
            type="button"
            role="checkbox"
            aria-checked={item.checked}
            className="board-preview__item"
            data-checked={item.checked || undefined}
            onClick={(e) => {
              stop(e);
              onToggleCheck(i);
            }}
          >
            <span className="board-preview__box" aria-hidden="true">
              {item.checked ? '✓' : ''}
            </span>
            <span>{item.text}</span>
          </button>
        ))}
        {items.length > 4 && <div>{`+${items.length - 4} daha`}</div>}
      </div>
    );
  }
  if (post.type === 'LINK') {
    const address = webAddress(content);
    // Only web addresses open; anything else stays plain text.
    if (!address) return <span className="board-preview__link">{content}</span>;
    return (
      <a
        className="board-preview__link"
        href={address}
        target="_blank"
        rel="noopener noreferrer"
        onClick={(e) => followExternalLink(e, address)}
      >
        {hostOf(address)}
      </a>
    );
  }
  return <p className="board-preview__text">{content}</p>;
}

/** A board card's post: text, poll, image, sticky note, checklist or link, with its author. */
export function BoardPostPreview(props: BoardPostPreviewProps) {
  const { post } = props;
  const locale = useLocale();
  return (
    <div
      className="board-preview"
      data-type={post.type}
      style={post.type === 'STICKY' && post.color ? { background: post.color } : undefined}
    >
      {post.title && <div className="board-preview__title">{post.title}</div>}
      <Body {...props} />
      <div className="board-preview__footer">
        <span>{post.user?.username}</span>
        <span>·</span>
        <span>{formatShortDate(post.createdAt, locale)}</span>
      </div>
    </div>
  );
}
