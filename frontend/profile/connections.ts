import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { apiPath } from '../session/apiPath';
import { profileAnswers } from './profileRecords';

/** An outside account linked to the user's profile. */
export interface LinkedAccount {
  id: string;
  /** "riot", "steam", "google", "spotify", "youtube_music", …; compare in lower case. */
  platform: string;
  username: string;
  /** The link is confirmed (Riot: by the profile-icon check). */
  verified: boolean;
  /** Shown on the user's profile. */
  visible: boolean;
  profileUrl?: string | null;
  url?: string | null;
  /** The account's id on the platform (Riot: the PUUID). */
  platformId: string | null;
  /** Riot: { puuid, region }. */
  metadata: { puuid?: string; region?: string; [key: string]: unknown } | null;
}

/** The signed-in user's linked accounts. */
export async function getMyConnections(): Promise<LinkedAccount[]> {
  return answerOf(
    profileAnswers.connections,
    api.get('/users/me/connections'),
    'GET /users/me/connections',
  );
}

/** The verified connection of a platform in a list, if there is one. */
export function findVerifiedConnection(
  connections: readonly LinkedAccount[] | null | undefined,
  platform: string,
): LinkedAccount | undefined {
  return connections?.find((c) => c.platform.toLowerCase() === platform && c.verified);
}

/** Another user's linked accounts, as their profile shows them. */
export async function getUserConnections(userId: string): Promise<LinkedAccount[]> {
  const profile = await answerOf(
    profileAnswers.userConnections,
    api.get(apiPath`/users/${userId}`),
    'GET /users/{id}',
  );
  return profile.connections;
}
