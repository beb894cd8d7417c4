import { API_BASE_URL } from '../../session/api';
import { settings } from '../../shell/config';

/** The platforms linked through a page of the API host, opened in a browser. */
export type LinkPlatform = 'steam' | 'spotify' | 'youtube_music';

export const LINK_PATHS: Readonly<Record<LinkPlatform, string>> = {
  steam: '/auth/steam/link?token=',
  spotify: '/auth/spotify/link?token=',
  youtube_music: '/auth/youtube-music/link?token=',
};

export const UNLINK_PATHS: Readonly<Record<LinkPlatform, string>> = {
  steam: '/auth/steam/unlink',
  spotify: '/auth/spotify/unlink',
  youtube_music: '/auth/youtube-music/unlink',
};

export const POPUP_FEATURES: Readonly<Record<LinkPlatform, string>> = {
  steam: 'width=800,height=600',
  spotify: 'width=500,height=700',
  youtube_music: 'width=500,height=700',
};

export const LINKED_TOASTS = {
  steam: 'connections.steamLinked',
  spotify: 'connections.spotifyLinked',
  youtube_music: 'connections.ytMusicLinked',
} as const;

/**
 * The link page's address. It carries the access token because the API's page reads it from the
 * query; the address is therefore never logged, shown or put into an error text.
 */
export function linkPageAddress(platform: LinkPlatform, token: string): string {
  return `${API_BASE_URL}${LINK_PATHS[platform]}${encodeURIComponent(token)}`;
}

/** The origin the Steam link page posts its message from. */
export const LINK_PAGE_ORIGIN = new URL(settings.oauthOrigin).origin;

export const STEAM_LINKED_MESSAGE = 'brivan-steam-linked';
export const STEAM_LINKED_TITLE = 'brivan-steam-linked:';
