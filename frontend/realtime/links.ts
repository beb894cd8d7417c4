/**
 * What the realtime area reads from areas built after it. Each area provides its part once from
 * its own folder; until then the defaults say "nothing there".
 */
export interface RealtimeLinks {
  /** Stores a voice channel's participants after a resync (servers area). */
  setVoiceChannelParticipants: (channelId: string, participants: unknown) => void;
  /** Whether a direct call is on (direct calls). */
  isDirectCallActive: () => boolean;
  /** A user the friends list knows (friends). */
  findFriend: (
    userId: string,
  ) => { username?: string; displayName?: string | null; avatarUrl?: string | null } | undefined;
}

const defaults: RealtimeLinks = {
  setVoiceChannelParticipants: () => {},
  isDirectCallActive: () => false,
  findFriend: () => undefined,
};

export const realtimeLinks: RealtimeLinks = { ...defaults };

/** Provides some of the links; answers the function that puts them back to the defaults. */
export function provideRealtimeLinks(partial: Partial<RealtimeLinks>): () => void {
  Object.assign(realtimeLinks, partial);
  return () => {
    for (const key of Object.keys(partial) as (keyof RealtimeLinks)[]) {
      if (realtimeLinks[key] === partial[key])
        Object.assign(realtimeLinks, { [key]: defaults[key] });
    }
  };
}
