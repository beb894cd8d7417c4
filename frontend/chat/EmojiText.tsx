import { useState } from 'react';
import { parse } from 'twemoji-parser';
import { twemojiUrlOfPoints } from './twemoji';
import './chat.css';

const buildUrl = (codepoints: string) => twemojiUrlOfPoints(codepoints);

function InlineEmoji({ emoji, url }: { emoji: string; url: string }) {
  const [failed, setFailed] = useState(false);
  if (failed) return <span className="emoji-text">{emoji}</span>;
  return (
    <img
      className="twemoji"
      src={url}
      alt={emoji}
      width={20}
      height={20}
      draggable={false}
      onError={() => setFailed(true)}
    />
  );
}

/** Plain text with each emoji drawn as an image of the emoji set. */
export function EmojiText({ text }: { text: string }) {
  const entities = parse(text, { buildUrl });
  if (entities.length === 0) return <>{text}</>;
  const parts = [];
  let at = 0;
  for (const [i, entity] of entities.entries()) {
    const [start, end] = entity.indices;
    if (start > at) parts.push(text.slice(at, start));
    parts.push(<InlineEmoji key={i} emoji={entity.text} url={entity.url} />);
    at = end;
  }
  if (at < text.length) parts.push(text.slice(at));
  return <>{parts}</>;
}
