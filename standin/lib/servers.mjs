// Servers, memberships and invites: the part of the servers area that invite
// links need. Seeded with two demo servers and invites of every kind.
import { randomBytes, randomUUID } from 'node:crypto';
import { onReset } from './testing.mjs';

const HOUR = 3_600_000;

function seed() {
  const created = new Date(0).toISOString();
  const servers = new Map(
    [
      {
        id: 's-lounge',
        name: 'Brivan Lounge',
        description: 'Find a team, say hi.',
        ownerId: 'u-mira',
        inviteCode: 'LOUNGE42',
      },
      {
        id: 's-arena',
        name: 'Arena Nights',
        description: 'Weekly scrims.',
        ownerId: 'u-mira',
        inviteCode: 'ARENA2024',
      },
    ].map((s) => [
      s.id,
      { iconUrl: null, memberCount: 1, isPublic: true, boostLevel: 0, boostCount: 0, createdAt: created, ...s },
    ]),
  );
  const members = new Map([...servers.keys()].map((id) => [id, new Set(['u-mira'])]));
  const invite = (code, serverId, extra = {}) => [
    code,
    {
      id: `i-${code}`,
      code,
      serverId,
      createdBy: 'u-mira',
      expiresAt: null,
      maxUses: null,
      uses: 0,
      createdAt: created,
      ...extra,
    },
  ];
  const invites = new Map([
    invite('LOUNGE42', 's-lounge'),
    invite('JOINME123', 's-lounge'),
    invite('ARENA2024', 's-arena'),
    invite('OLDCODE1', 's-arena', { expiresAt: new Date(Date.now() - HOUR).toISOString() }),
    invite('FULLUP01', 's-arena', { maxUses: 1, uses: 1 }),
  ]);
  const channel = (id, serverId, name, type, position) => [id, { id, serverId, name, type, position, categoryId: null }];
  const channels = new Map([
    channel('c-lounge-general', 's-lounge', 'general', 'TEXT', 0),
    channel('c-lounge-voice', 's-lounge', 'Lobby', 'VOICE', 1),
    channel('c-lounge-squad', 's-lounge', 'Squad', 'VOICE', 2),
    channel('c-arena-general', 's-arena', 'general', 'TEXT', 0),
    channel('c-arena-voice', 's-arena', 'Scrim Room', 'VIDEO', 1),
  ]);
  return { servers, members, invites, channels };
}

export function serverState(state) {
  if (!state.serverArea) {
    state.serverArea = seed();
    onReset(state, () => Object.assign(state.serverArea, seed()));
  }
  return state.serverArea;
}

export const isMember = (area, serverId, userId) => area.members.get(serverId)?.has(userId) ?? false;

export const findChannel = (area, channelId) => area.channels.get(channelId);

export const serverChannels = (area, serverId) =>
  [...area.channels.values()].filter((c) => c.serverId === serverId).sort((a, b) => a.position - b.position);

/** Whether a user holds a role permission on a server: its owner holds every one. */
export function hasServerRight(area, serverId, userId, key) {
  const server = area.servers.get(serverId);
  if (!server || !isMember(area, serverId, userId)) return false;
  if (server.ownerId === userId) return true;
  const roles = area.memberRoles?.get(serverId)?.get(userId) ?? [];
  return roles.some((role) => role.permissions?.[key] === true);
}

export function inviteProblem(invite) {
  if (!invite) return { status: 404, message: 'Invite not found' };
  if (invite.expiresAt && Date.parse(invite.expiresAt) <= Date.now())
    return { status: 410, message: 'Invite has expired' };
  if (invite.maxUses !== null && invite.uses >= invite.maxUses) {
    return { status: 410, message: 'Invite has reached maximum uses' };
  }
  return null;
}

const CODE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789';

export function newInviteCode(area) {
  for (;;) {
    const code = [...randomBytes(8)].map((b) => CODE_ALPHABET[b % CODE_ALPHABET.length]).join('');
    if (!area.invites.has(code)) return code;
  }
}

export const EXPIRY = { '1h': HOUR, '24h': 24 * HOUR, '7d': 7 * 24 * HOUR, never: null };

export const newInviteId = () => `i-${randomUUID()}`;
