/** A friend: a user record as the API gives it. */
export interface Friend {
  id: string;
  username: string;
  displayName?: string | null;
  avatarUrl?: string | null;
}
