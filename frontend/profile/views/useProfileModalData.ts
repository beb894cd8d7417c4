import { useEffect, useState } from 'react';
import { profileService } from '../profileService';
import type { MutualFriend, MutualServer, UserProfile } from '../types';
import { fetchMusicCards, type MusicCards } from './useMusicActivity';

/** A mutual list: not yet answered, failed, or its entries. */
export type MutualList<T> =
  { state: 'loading' } | { state: 'failed' } | { state: 'loaded'; items: T[] };

export interface ProfileModalData {
  loading: boolean;
  profile: UserProfile | null;
  mutualFriends: MutualList<MutualFriend>;
  mutualServers: MutualList<MutualServer>;
  music: MusicCards;
}

const START: ProfileModalData = {
  loading: true,
  profile: null,
  mutualFriends: { state: 'loading' },
  mutualServers: { state: 'loading' },
  music: { spotify: null, youtubeMusic: null },
};

function listOf<T>(result: PromiseSettledResult<T[]>): MutualList<T> {
  return result.status === 'fulfilled' && Array.isArray(result.value)
    ? { state: 'loaded', items: result.value }
    : { state: 'failed' };
}

/**
 * Everything the modal shows of a user, read in parallel and shown together once all have
 * settled; another user's mutual lists too. Switching user starts over and drops late answers.
 */
export function useProfileModalData(userId: string, own: boolean): ProfileModalData {
  const [data, setData] = useState<{ userId: string; data: ProfileModalData } | null>(null);
  useEffect(() => {
    let live = true;
    const none = Promise.resolve([]);
    void Promise.allSettled([
      profileService.getProfile(userId),
      own ? none : profileService.getMutualFriends(userId),
      own ? none : profileService.getMutualServers(userId),
      fetchMusicCards(userId),
    ]).then(([profile, friends, servers, music]) => {
      if (!live) return;
      setData({
        userId,
        data: {
          loading: false,
          profile: profile.status === 'fulfilled' ? profile.value : null,
          mutualFriends: listOf<MutualFriend>(friends),
          mutualServers: listOf<MutualServer>(servers),
          music: music.status === 'fulfilled' ? music.value : START.music,
        },
      });
    });
    return () => {
      live = false;
    };
  }, [userId, own]);
  return data?.userId === userId ? data.data : START;
}
