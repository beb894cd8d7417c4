import { useEffect, useState } from 'react';
import { emojiService, type ServerEmoji } from '../servers/emojiService';

const NONE: ServerEmoji[] = [];

/** A server's own emoji for the picker, loaded when it opens; none without a server or on failure. */
export function useServerEmojis(serverId: string | undefined): ServerEmoji[] {
  const [loaded, setLoaded] = useState<{ serverId: string; emojis: ServerEmoji[] } | null>(null);
  useEffect(() => {
    if (!serverId) return;
    let live = true;
    emojiService
      .getServerEmojis(serverId)
      .then((emojis) => live && setLoaded({ serverId, emojis }))
      .catch(() => {
        /* the picker offers the standard emoji alone */
      });
    return () => {
      live = false;
    };
  }, [serverId]);
  return loaded && loaded.serverId === serverId ? loaded.emojis : NONE;
}

/** The text a server emoji puts into a message. */
export const serverEmojiText = (emoji: ServerEmoji) => `:${emoji.name}:`;
