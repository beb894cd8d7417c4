import { settings } from '../shell/config';
import type { InviteExpiry } from './types';

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** The host (with its port) of an address setting; empty when it is not an address. */
function hostOf(address: string): string {
  try {
    return new URL(address).host;
  } catch {
    return '';
  }
}

const linkHosts = [...new Set([hostOf(settings.inviteUrl), hostOf(settings.webUrl)])].filter(
  (host) => host !== '',
);

/**
 * An invite link inside message text: an optional "http://" or "https://", the invite-link host
 * or the web-site host, "/invite/" and 6-10 letters or digits; or "brivan://invite/" and the
 * same. A longer run of letters and digits gives its first 10 characters.
 */
export const INVITE_LINK_PATTERN = new RegExp(
  [
    ...(linkHosts.length > 0
      ? [
          `(?:https?:\\/\\/)?(?:${linkHosts.map(escapeRegExp).join('|')})\\/invite\\/([A-Za-z0-9]{6,10})`,
        ]
      : []),
    'brivan:\\/\\/invite\\/([A-Za-z0-9]{6,10})',
  ].join('|'),
);

/** The code of the first invite link in the text, or null. */
export function extractInviteCode(text: string): string | null {
  const match = INVITE_LINK_PATTERN.exec(text);
  if (!match) return null;
  return match.slice(1).find((group) => group !== undefined) ?? null;
}

/** The text with its first invite link cut out, trimmed; the message views show it above the card. */
export function removeInviteLink(text: string): string {
  return text.replace(INVITE_LINK_PATTERN, '').trim();
}

const JOIN_TAIL = /[A-Za-z0-9_]{6,10}$/;
const JOIN_CODE = /^[A-Za-z0-9_]+$/;

/**
 * The code the join form looks up: the last 6 to 10 letters, digits or underscores at the end of
 * the trimmed input (as after "invite/" in a link), else the whole trimmed input. Only letters,
 * digits and underscores can be a code: anything else (a path, a query) is null, so no request is
 * ever made for it.
 */
export function joinFormCode(input: string): string | null {
  const trimmed = input.trim();
  const code = JOIN_TAIL.exec(trimmed)?.[0] ?? trimmed;
  return JOIN_CODE.test(code) ? code : null;
}

/** The base of built invite links: the `inviteUrl` setting, always ending in "/invite". */
function inviteBase(): string {
  const base = settings.inviteUrl.replace(/\/+$/, '');
  return /\/invite$/.test(base) ? base : `${base}/invite`;
}

/** The link shared for an invite code. */
export const buildInviteLink = (code: string): string => `${inviteBase()}/${code}`;

export const INVITE_EXPIRY_OPTIONS: ReadonlyArray<{
  value: InviteExpiry;
  labelKey: string;
  label: string;
}> = [
  { value: '1h', labelKey: 'invite.expires1h', label: '1 hour' },
  { value: '24h', labelKey: 'invite.expires24h', label: '24 hours' },
  { value: '7d', labelKey: 'invite.expires7d', label: '7 days' },
  { value: 'never', labelKey: 'invite.expiresNever', label: 'Never' },
];

export const DEFAULT_INVITE_EXPIRY: InviteExpiry = '24h';

/** Use limits offered for a link; 0 is unlimited and is not sent. */
export const INVITE_MAX_USES_OPTIONS: readonly number[] = [0, 1, 5, 10, 25, 50];
