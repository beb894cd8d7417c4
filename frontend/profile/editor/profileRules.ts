/** The limits of the profile editor; the server holds to the same ones. */
export const MAX_DISPLAY_NAME = 64;
export const MAX_USERNAME = 32;
export const MAX_BIO = 500;
export const MAX_UPLOAD_BYTES = 5 * 1024 * 1024;

export const USERNAME_PATTERN = /^[A-Za-z0-9_]{3,32}$/;

/** What the banner-colour field takes while typing: "#" and up to six hex digits, or nothing. */
export const BANNER_COLOR_TYPING = /^(?:#[0-9a-fA-F]{0,6})?$/;

/** What saving takes: "#" with three or six hex digits. */
export const BANNER_COLOR_SAVED = /^#(?:[0-9a-fA-F]{3}|[0-9a-fA-F]{6})$/;

export const AVATAR_TYPES = ['image/jpeg', 'image/png'] as const;
export const GIF_TYPE = 'image/gif';
export const BANNER_TYPES = ['image/jpeg', 'image/png', 'image/webp', 'image/gif'] as const;
export const BACKGROUND_TYPES = ['image/jpeg', 'image/png', 'image/webp'] as const;
