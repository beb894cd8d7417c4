import { settings } from '../shell/config';

/** The one media-server address: channel joins, moves and direct calls all connect here. */
export const MEDIA_SERVER_URL = settings.mediaUrl;
