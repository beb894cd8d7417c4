/** A server the user belongs to, as the API answers it. */
export interface Server {
  id: string;
  name: string;
  description?: string | null;
  iconUrl?: string | null;
  ownerId: string;
  inviteCode?: string | null;
  memberCount: number;
  isPublic?: boolean;
  boostLevel?: number;
  boostCount?: number;
  customBackgroundUrl?: string | null;
  customBackgroundSize?: number | null;
  activeBackgroundId?: string | null;
  activeChannelFrameId?: string | null;
  createdAt: string;
}

/** What GET "/invites/{code}" tells about an invite. */
export interface InviteInfo {
  valid: boolean;
  code: string;
  server: Pick<Server, 'id' | 'name' | 'description' | 'iconUrl' | 'memberCount'>;
}

/** An invite of a server; the client reads only `code`. */
export interface Invite {
  code: string;
  [field: string]: unknown;
}

export type InviteExpiry = '1h' | '24h' | '7d' | 'never';
