import { useMemo, useRef, useState } from 'react';
import type { ServerEmoji } from '../servers/emojiService';
import { useT } from '../shell/i18n/useT';
import { mediaAddress } from './safeUrl';
import { EMOJI_CATEGORIES } from './emojiCategories';
import { PickerSearch } from './PickerSearch';
import { loadRecentEmojis, rememberEmoji } from './recentEmojis';
import { TwemojiImage } from './TwemojiImage';
import { serverEmojiText, useServerEmojis } from './useServerEmojis';

interface Section {
  id: string;
  name: string;
  icon: string;
  emojis: readonly string[];
}

/** The sections to show: recent first, then each category; filtered by the search. */
function sectionsFor(search: string, recent: readonly string[], recentName: string): Section[] {
  const all: Section[] = [
    ...(recent.length > 0 ? [{ id: 'recent', name: recentName, icon: '🕐', emojis: recent }] : []),
    ...EMOJI_CATEGORIES.map((c, i) => ({
      id: `c${i}`,
      name: c.name,
      icon: c.icon,
      emojis: c.emojis,
    })),
  ];
  const q = search.trim().toLowerCase();
  if (q === '') return all;
  return all
    .map((s) =>
      s.id !== 'recent' && s.name.toLowerCase().includes(q)
        ? s
        : { ...s, emojis: s.emojis.filter((e) => e.includes(q)) },
    )
    .filter((s) => s.emojis.length > 0);
}

const SERVER_SECTION = 'server';

/** The server's emoji whose name holds the search. */
function serverEmojisFor(search: string, emojis: readonly ServerEmoji[]): ServerEmoji[] {
  const q = search.trim().toLowerCase();
  return q === '' ? [...emojis] : emojis.filter((e) => e.name.toLowerCase().includes(q));
}

export interface EmojiPickerProps {
  onPick: (emoji: string) => void;
  /** The server whose own emoji come first, after the recent ones. */
  serverId?: string;
}

/** The emoji tab: search, jump buttons, recent emoji, the server's own and the eight categories. */
export function EmojiPicker({ onPick, serverId }: EmojiPickerProps) {
  const t = useT();
  const [search, setSearch] = useState('');
  const serverEmojis = serverEmojisFor(search, useServerEmojis(serverId));
  const serverTitle = t('serverSettings.emojisTitle');
  const [recent, setRecent] = useState(loadRecentEmojis);
  const sectionRefs = useRef(new Map<string, HTMLElement>());
  const sections = useMemo(
    () => sectionsFor(search, recent, t('chat.recentEmojis')),
    [search, recent, t],
  );

  const choose = (emoji: string) => {
    setRecent((list) => rememberEmoji(emoji, list));
    onPick(emoji);
  };
  const searching = search.trim() !== '';

  return (
    <div className="emoji-picker">
      <PickerSearch value={search} label={t('chat.searchEmoji')} onChange={setSearch} />
      {!searching && (
        <div className="emoji-picker__jumps">
          {serverEmojis.length > 0 && (
            <button
              type="button"
              className="emoji-picker__jump"
              title={serverTitle}
              aria-label={serverTitle}
              onClick={() =>
                sectionRefs.current.get(SERVER_SECTION)?.scrollIntoView({ behavior: 'smooth' })
              }
            >
              <img
                className="emoji-picker__custom"
                src={mediaAddress(serverEmojis[0]!.imageUrl)}
                alt=""
                width={20}
                height={20}
              />
            </button>
          )}
          {sections.map((s) => (
            <button
              key={s.id}
              type="button"
              className="emoji-picker__jump"
              title={s.name}
              aria-label={s.name}
              onClick={() => sectionRefs.current.get(s.id)?.scrollIntoView({ behavior: 'smooth' })}
            >
              {s.icon}
            </button>
          ))}
        </div>
      )}
      <div className="emoji-picker__sections">
        {serverEmojis.length > 0 && (
          <section
            ref={(node) => {
              if (node) sectionRefs.current.set(SERVER_SECTION, node);
              else sectionRefs.current.delete(SERVER_SECTION);
            }}
            aria-label={serverTitle}
          >
            <h4 className="emoji-picker__title">{serverTitle}</h4>
            <div className="emoji-picker__grid">
              {serverEmojis.map((emoji) => (
                <button
                  key={emoji.id}
                  type="button"
                  className="emoji-picker__emoji"
                  title={serverEmojiText(emoji)}
                  aria-label={serverEmojiText(emoji)}
                  onClick={() => onPick(serverEmojiText(emoji))}
                >
                  <img
                    className="emoji-picker__custom"
                    src={mediaAddress(emoji.imageUrl)}
                    alt=""
                    width={24}
                    height={24}
                    draggable={false}
                    loading="lazy"
                  />
                </button>
              ))}
            </div>
          </section>
        )}
        {sections.length === 0 && serverEmojis.length === 0 && (
          <div className="picker-empty">
            <span className="picker-empty__mark">😕</span>
            <p>{t('chat.noEmojisFound')}</p>
          </div>
        )}
        {sections.map((s) => (
          <section
            key={s.id}
            ref={(node) => {
              if (node) sectionRefs.current.set(s.id, node);
              else sectionRefs.current.delete(s.id);
            }}
            aria-label={s.name}
          >
            <h4 className="emoji-picker__title">{s.name}</h4>
            <div className="emoji-picker__grid">
              {s.emojis.map((emoji) => (
                <button
                  key={emoji}
                  type="button"
                  className="emoji-picker__emoji"
                  title={emoji}
                  onClick={() => choose(emoji)}
                >
                  <TwemojiImage emoji={emoji} size={24} />
                </button>
              ))}
            </div>
          </section>
        ))}
      </div>
    </div>
  );
}
