import { useEffect, useState } from 'react';
import { profileService } from '../profileService';
import type { MusicActivity } from '../types';

/** How often an open popover asks again what the user is playing. */
export const MUSIC_POLL_MS = 30_000;
const PROGRESS_TICK_MS = 1_000;

export interface MusicCards {
  spotify: MusicActivity | null;
  youtubeMusic: MusicActivity | null;
}

const NONE: MusicCards = { spotify: null, youtubeMusic: null };

/** Both music platforms' activity of a user at once; a failure counts as nothing playing. */
export async function fetchMusicCards(userId: string): Promise<MusicCards> {
  const read = (platform: 'spotify' | 'youtube_music') =>
    profileService.getMusicActivity(platform, userId).catch(() => null);
  const [spotify, youtubeMusic] = await Promise.all([read('spotify'), read('youtube_music')]);
  return { spotify, youtubeMusic };
}

/**
 * The music cards of an open popover: read now and every 30 s, none for an offline user; the
 * timer starts again when the user or the status changes, and a late answer is dropped.
 */
export function useMusicActivity(userId: string, status: string | undefined): MusicCards {
  const [cards, setCards] = useState<{ key: string; cards: MusicCards } | null>(null);
  const key = `${userId}|${status ?? ''}`;
  useEffect(() => {
    if (status === undefined || status === 'OFFLINE') return;
    let live = true;
    const load = () => {
      void fetchMusicCards(userId).then((next) => {
        if (live) setCards({ key: `${userId}|${status}`, cards: next });
      });
    };
    load();
    const timer = window.setInterval(load, MUSIC_POLL_MS);
    return () => {
      live = false;
      window.clearInterval(timer);
    };
  }, [userId, status]);
  // An offline user shows none; a change of user or status waits for its own answer.
  return status !== 'OFFLINE' && cards?.key === key ? cards.cards : NONE;
}

/**
 * The shown progress of a playing track: the reported position plus the time since it arrived,
 * advanced every second while it stays below the duration.
 */
export function useTrackProgress(activity: MusicActivity | null): number {
  const start = activity?.progressMs ?? 0;
  const [shown, setShown] = useState<{ of: MusicActivity | null; at: number }>({
    of: activity,
    at: start,
  });
  useEffect(() => {
    const duration = activity?.durationMs;
    if (!activity?.isPlaying || !duration) return;
    const arrivedAt = Date.now();
    const timer = window.setInterval(() => {
      const next = start + (Date.now() - arrivedAt);
      if (next < duration) setShown({ of: activity, at: next });
    }, PROGRESS_TICK_MS);
    return () => window.clearInterval(timer);
  }, [activity, start]);
  // A new answer starts from its own reported position.
  return shown.of === activity ? shown.at : start;
}

/** Milliseconds as m:ss. */
export function formatTrackTime(ms: number): string {
  const seconds = Math.max(0, Math.floor(ms / 1000));
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}
