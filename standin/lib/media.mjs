// The media server the stand-in issues room tokens for. Its API key and secret are
// made anew by every start of scripts/media and handed over in one file readable by
// its owner only; the stand-in reads that file when it needs the pair (so it follows
// a restart of the media server) and never writes the pair anywhere.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { AccessToken, RoomServiceClient, WebhookReceiver } from 'livekit-server-sdk';

const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// Room tokens last long enough for a long evening in one room.
export const ROOM_TOKEN_TTL = '6h';

function settingsMediaUrl(env) {
  const file = env.BRIVAN_SETTINGS ?? resolve(repoRoot, 'config/settings.json');
  try {
    return String(JSON.parse(readFileSync(file, 'utf8')).mediaUrl ?? '');
  } catch {
    return '';
  }
}

/** Where the key file and the media server are, from the environment (or the given values). */
export function mediaSettings({ keyFile, url } = {}, env = process.env) {
  return {
    keyFile: keyFile ?? env.BRIVAN_MEDIA_KEY_FILE ?? resolve(repoRoot, 'build/media/keys.yaml'),
    url: url ?? env.BRIVAN_MEDIA_URL ?? settingsMediaUrl(env),
  };
}

/** The key file holds one line "key: secret". */
export function parseKeyFile(text) {
  const match = /^\s*([A-Za-z0-9_-]+)\s*:\s*(\S+)\s*$/m.exec(text);
  return match ? { key: match[1], secret: match[2] } : null;
}

/** The current key pair, or null when no media server is set up. */
export function mediaCredentials(settings) {
  try {
    return parseKeyFile(readFileSync(settings.keyFile, 'utf8'));
  } catch {
    return null;
  }
}

/** A token for one room: the identity is the user's id, the name the shown name. */
export async function mintRoomToken(credentials, { room, identity, name }) {
  const token = new AccessToken(credentials.key, credentials.secret, { identity, name, ttl: ROOM_TOKEN_TTL });
  token.addGrant({ room, roomJoin: true, canPublish: true, canSubscribe: true, canPublishData: true });
  return token.toJwt();
}

// The media server's HTTP API lives on the signalling address.
const httpUrl = (url) => url.replace(/^ws(s?):\/\//, 'http$1://');

/** Removes a participant from a media room; answers false when that failed (none there, no server). */
export async function removeFromRoom(settings, room, identity) {
  const credentials = mediaCredentials(settings);
  if (!credentials || !settings.url) return false;
  try {
    await new RoomServiceClient(httpUrl(settings.url), credentials.key, credentials.secret).removeParticipant(
      room,
      identity,
    );
    return true;
  } catch {
    return false;
  }
}

/** The media server's participant of that identity in a room, or null (none there, no server). */
export async function roomParticipant(settings, room, identity) {
  const credentials = mediaCredentials(settings);
  if (!credentials || !settings.url) return null;
  try {
    const client = new RoomServiceClient(httpUrl(settings.url), credentials.key, credentials.secret);
    return (await client.getParticipant(room, identity)) ?? null;
  } catch {
    return null;
  }
}

/**
 * Removes one connection of a participant from a media room: only while the identity is still
 * held by the connection `sid`, so that a newer connection of the same user stays.
 */
export async function removeSession(settings, room, identity, sid) {
  const present = await roomParticipant(settings, room, identity);
  if (!present || present.sid !== sid) return false;
  return removeFromRoom(settings, room, identity);
}

/** The identities in a media room (none when the room or the media server is not there). */
export async function roomIdentities(settings, room) {
  const credentials = mediaCredentials(settings);
  if (!credentials || !settings.url) return [];
  try {
    const client = new RoomServiceClient(httpUrl(settings.url), credentials.key, credentials.secret);
    return (await client.listParticipants(room)).map((p) => p.identity);
  } catch {
    return [];
  }
}

/** Checks a webhook's signature against the current pair; answers the event, or null when it fails. */
export async function receiveWebhook(settings, body, authorization) {
  const credentials = mediaCredentials(settings);
  if (!credentials || typeof authorization !== 'string' || authorization === '') return null;
  try {
    return await new WebhookReceiver(credentials.key, credentials.secret).receive(body, authorization);
  } catch {
    return null;
  }
}
