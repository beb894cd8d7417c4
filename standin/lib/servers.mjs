// Servers and everything inside them: memberships, roles, categories, channels,
// permission overrides, bans and invites. Seeded with three demo servers: two
// of mira's alone (with invites of every kind) and one that both demo users
// share, each with every channel kind, categories and roles.
//
// Other areas ask here who belongs where: `isMember`, `memberRights`, `hasRight`,
// `channelServer`, `memberIds`.
import { randomBytes, randomUUID } from 'node:crypto';
import { enforceLimit, limitsOf } from './billing.mjs';
import { addPresenceAudience, emitToUsers, liveStatus, setRoomCheck } from './realtime.mjs';
import { fail } from './errors.mjs';
import { onReset } from './testing.mjs';

const HOUR = 3_600_000;

export const PERMISSION_KEYS = [
  'manage_server',
  'manage_channels',
  'manage_roles',
  'kick_members',
  'ban_members',
  'mention_everyone',
  'read_messages',
  'send_messages',
  'manage_messages',
  'attach_files',
  'use_reactions',
  'connect_voice',
  'speak_voice',
  'share_screen',
  'voice_merge',
];

// What every member may do through the default role.
const DEFAULT_RIGHTS = ['read_messages', 'send_messages', 'attach_files', 'use_reactions', 'connect_voice', 'speak_voice', 'share_screen'];

export const permissionsOf = (keys) => Object.fromEntries(PERMISSION_KEYS.map((key) => [key, keys.includes(key)]));

export const CHANNEL_TYPES = ['TEXT', 'VOICE', 'VIDEO', 'ANNOUNCEMENT', 'BOARD'];
export const OVERRIDE_KEYS = [
  'readMessages',
  'sendMessages',
  'attachFiles',
  'useReactions',
  'mentionEveryone',
  'manageMessages',
  'connectVoice',
  'speakVoice',
  'shareScreen',
];

const SEED_TIME = new Date(0).toISOString();

export const newId = (prefix) => `${prefix}-${randomUUID()}`;

export function defaultRole(serverId, id = `r-${serverId}-everyone`) {
  return { id, name: '@everyone', color: '#99AAB5', position: 0, permissions: permissionsOf(DEFAULT_RIGHTS), isDefault: true };
}

/** A channel record: no topic, icon, category or stored cell unless `extra` gives them. */
export function channelRecord(serverId, id, name, type, position, extra = {}) {
  return { id, serverId, name, type, topic: null, icon: null, categoryId: null, position, gridRow: null, gridCol: null, ...extra };
}

/** A server record: public, without icon, boosts or decorations unless `fields` give them. */
export function serverRecord(fields) {
  return {
    iconUrl: null,
    isPublic: true,
    boostLevel: 0,
    boostCount: 0,
    customBackgroundUrl: null,
    customBackgroundSize: 100,
    activeBackgroundId: null,
    activeChannelFrameId: null,
    ...fields,
  };
}

function membership(userId, roleIds, joinedAt = SEED_TIME) {
  return { id: `m-${userId}-${randomBytes(4).toString('hex')}`, userId, nickname: null, roleIds, joinedAt };
}

export function seedServer(area, server, { members, roles = [], categories = [], channels = [] }) {
  const everyone = defaultRole(server.id);
  area.servers.set(server.id, serverRecord({ createdAt: SEED_TIME, ...server, memberCount: members.length }));
  area.roles.set(server.id, [everyone, ...roles]);
  area.categories.set(server.id, categories);
  for (const c of channels) area.channels.set(c.id, c);
  area.members.set(
    server.id,
    new Map(members.map(([userId, roleIds = []]) => [userId, membership(userId, [everyone.id, ...roleIds])])),
  );
  area.bans.set(server.id, new Set());
}

function seed() {
  const area = { servers: new Map(), members: new Map(), roles: new Map(), categories: new Map(), channels: new Map(), overrides: new Map(), bans: new Map(), invites: new Map() };

  seedServer(
    area,
    { id: 's-lounge', name: 'Brivan Lounge', description: 'Find a team, say hi.', ownerId: 'u-mira', inviteCode: 'LOUNGE42' },
    {
      members: [['u-mira']],
      categories: [{ id: 'cat-lounge', name: 'Lounge', color: '#6c5ce7', position: 0 }],
      channels: [
        channelRecord('s-lounge', 'c-lounge-chat', 'chat', 'TEXT', 0, { categoryId: 'cat-lounge' }),
        channelRecord('s-lounge', 'c-lounge-voice', 'Lounge', 'VOICE', 1, { categoryId: 'cat-lounge' }),
      ],
    },
  );
  seedServer(
    area,
    { id: 's-arena', name: 'Arena Nights', description: 'Weekly scrims.', ownerId: 'u-mira', inviteCode: 'ARENA2024' },
    {
      members: [['u-mira']],
      channels: [
        channelRecord('s-arena', 'c-arena-news', 'schedule', 'ANNOUNCEMENT', 0),
        channelRecord('s-arena', 'c-arena-scrims', 'scrims', 'TEXT', 1),
        channelRecord('s-arena', 'c-arena-stage', 'Stage', 'VIDEO', 2),
      ],
    },
  );
  // The server both demo users share: every channel kind, two categories, a moderator role.
  const moderator = {
    id: 'r-hq-mod',
    name: 'Moderator',
    color: '#00b894',
    position: 1,
    permissions: permissionsOf([...DEFAULT_RIGHTS, 'manage_channels', 'kick_members', 'manage_messages', 'mention_everyone']),
    isDefault: false,
  };
  seedServer(
    area,
    { id: 's-hq', name: 'Squad HQ', description: 'Where the demo squad meets.', ownerId: 'u-mira', inviteCode: 'SQUADHQ1' },
    {
      members: [['u-mira'], ['u-demo', [moderator.id]]],
      roles: [moderator],
      categories: [
        { id: 'cat-hq-text', name: 'Text', color: '#6c5ce7', position: 0 },
        { id: 'cat-hq-voice', name: 'Voice', color: '#00b894', position: 1 },
      ],
      channels: [
        channelRecord('s-hq', 'c-news', 'news', 'ANNOUNCEMENT', 0, { categoryId: 'cat-hq-text', icon: '📣' }),
        channelRecord('s-hq', 'c-general', 'general', 'TEXT', 1, { categoryId: 'cat-hq-text', topic: 'Say hi' }),
        channelRecord('s-hq', 'c-board', 'looking-for-group', 'BOARD', 2, { categoryId: 'cat-hq-text', colSpan: 6 }),
        channelRecord('s-hq', 'c-lobby', 'Lobby', 'VOICE', 0, { categoryId: 'cat-hq-voice' }),
        channelRecord('s-hq', 'c-stream', 'Stream', 'VIDEO', 1, { categoryId: 'cat-hq-voice' }),
        channelRecord('s-hq', 'c-offtopic', 'off-topic', 'TEXT', 0),
      ],
    },
  );

  const invite = (code, serverId, extra = {}) => [
    code,
    { id: `i-${code}`, code, serverId, createdBy: 'u-mira', expiresAt: null, maxUses: null, uses: 0, createdAt: SEED_TIME, ...extra },
  ];
  area.invites = new Map([
    invite('LOUNGE42', 's-lounge'),
    invite('JOINME123', 's-lounge'),
    invite('ARENA2024', 's-arena'),
    invite('OLDCODE1', 's-arena', { expiresAt: new Date(Date.now() - HOUR).toISOString() }),
    invite('FULLUP01', 's-arena', { maxUses: 1, uses: 1 }),
    invite('SQUADHQ1', 's-hq'),
  ]);
  return area;
}

/** The server area of the state, seeded on first use and put back by the reset. */
export function serverState(state) {
  if (!state.serverArea) {
    state.serverArea = seed();
    onReset(state, () => Object.assign(state.serverArea, seed()));
    // Channel rooms are for the members of the channel's server.
    setRoomCheck(state, 'channel', (userId, channelId) => {
      const server = channelServer(state, channelId);
      return !!server && isMember(state, server.id, userId);
    });
    addPresenceAudience(state, (userId) => serversOf(state, userId).flatMap((id) => memberIds(state, id)));
  }
  return state.serverArea;
}

export const isMember = (state, serverId, userId) => serverState(state).members.get(serverId)?.has(userId) ?? false;

/** The ids of a server's members (empty for an unknown server). */
export const memberIds = (state, serverId) => [...(serverState(state).members.get(serverId)?.keys() ?? [])];

/** The ids of the servers a user belongs to. */
export const serversOf = (state, userId) =>
  [...serverState(state).members].filter(([, members]) => members.has(userId)).map(([id]) => id);

// ---- What the plans allow ----
// A user's own plan bounds the servers they own and belong to; the owner's plan bounds what a
// server holds (members, channels, emoji), whoever adds to it.

/** Refuses a new server of the user past their plan's owned or joined servers. */
export function checkNewServer(state, userId) {
  const limits = limitsOf(state, userId);
  const owned = [...serverState(state).servers.values()].filter((s) => s.ownerId === userId).length;
  enforceLimit('maxOwnedServers', limits.maxOwnedServers, owned);
  enforceLimit('maxJoinedServers', limits.maxJoinedServers, serversOf(state, userId).length);
}

/** Refuses a join past the joiner's servers or the owner's member limit. */
export function checkJoin(state, server, userId) {
  enforceLimit('maxJoinedServers', limitsOf(state, userId).maxJoinedServers, serversOf(state, userId).length);
  enforceLimit('maxMembers', limitsOf(state, server.ownerId).maxMembers, memberIds(state, server.id).length);
}

/** Refuses a channel past the owner's channels per server. */
export function checkNewChannel(state, server) {
  const count = [...serverState(state).channels.values()].filter((c) => c.serverId === server.id).length;
  enforceLimit('maxChannels', limitsOf(state, server.ownerId).maxChannels, count);
}

/** The server a channel belongs to, or undefined. */
export function channelServer(state, channelId) {
  const area = serverState(state);
  const found = area.channels.get(channelId);
  return found ? area.servers.get(found.serverId) : undefined;
}

/** The role permission keys a user holds on a server: all for the owner, else through roles. */
export function memberRights(state, serverId, userId) {
  const area = serverState(state);
  const server = area.servers.get(serverId);
  const member = area.members.get(serverId)?.get(userId);
  if (!server || !member) return new Set();
  if (server.ownerId === userId) return new Set(PERMISSION_KEYS);
  const roles = area.roles.get(serverId) ?? [];
  const rights = new Set();
  for (const role of roles) {
    if (!member.roleIds.includes(role.id)) continue;
    for (const key of PERMISSION_KEYS) if (role.permissions[key] === true) rights.add(key);
  }
  return rights;
}

export const hasRight = (state, serverId, userId, key) => memberRights(state, serverId, userId).has(key);

/** A member as the API lists it: the membership, the user's card and the role records. */
export function memberRecord(state, serverId, member) {
  const area = serverState(state);
  const user = state.users.get(member.userId);
  const roles = (area.roles.get(serverId) ?? []).filter((role) => member.roleIds.includes(role.id));
  return {
    id: member.id,
    userId: member.userId,
    nickname: member.nickname,
    joinedAt: member.joinedAt,
    user: user ? userCard(state, user) : undefined,
    roles,
  };
}

/** The part of a user record that member and friend lists carry, with the live status. */
export function userCard(state, user) {
  return {
    id: user.id,
    username: user.username,
    displayName: user.displayName ?? null,
    avatarUrl: user.avatarUrl ?? null,
    status: liveStatus(state, user),
    customStatus: user.customStatus ?? null,
    ...(user.currentActivity ? { currentActivity: user.currentActivity } : {}),
    ...(user.currentActivityDetails ? { currentActivityDetails: user.currentActivityDetails } : {}),
    activeAvatarDecoration: user.activeAvatarDecoration ?? null,
    activeNameColor: user.activeNameColor ?? null,
    activeNamePlate: user.activeNamePlate ?? null,
  };
}

/** Sends a "server:*" event to every member of the server. */
export function emitToMembers(state, serverId, event, payload) {
  emitToUsers(state, memberIds(state, serverId), event, payload);
}

/** Adds a user to a server with the default role. */
export function addMember(state, serverId, userId) {
  const area = serverState(state);
  const everyone = (area.roles.get(serverId) ?? []).find((role) => role.isDefault);
  area.members.get(serverId).set(userId, membership(userId, everyone ? [everyone.id] : [], new Date().toISOString()));
  area.servers.get(serverId).memberCount = area.members.get(serverId).size;
}

/**
 * Takes a user out of a server and tells the members who stay and the user themselves, so every
 * member list and the user's rail follow; `reason` says how ("left", "kicked" or "banned").
 */
export function removeMember(state, serverId, userId, reason = 'left') {
  const area = serverState(state);
  area.members.get(serverId)?.delete(userId);
  const server = area.servers.get(serverId);
  if (server) server.memberCount = area.members.get(serverId)?.size ?? 0;
  emitToUsers(state, [...memberIds(state, serverId), userId], 'server:member_left', { serverId, userId, reason });
}

/** The channels of a server in position order. */
export const serverChannels = (state, serverId) =>
  [...serverState(state).channels.values()].filter((c) => c.serverId === serverId);

export function inviteProblem(invite) {
  if (!invite) return { status: 404, message: 'Invite not found' };
  if (invite.expiresAt && Date.parse(invite.expiresAt) <= Date.now()) return { status: 410, message: 'Invite has expired' };
  if (invite.maxUses !== null && invite.uses >= invite.maxUses) {
    return { status: 410, message: 'Invite has reached maximum uses' };
  }
  return null;
}

/**
 * Joins a user to the server of an invite code: the one rule set of both join endpoints. A code
 * that no longer works, a ban or an existing membership refuses the join and changes nothing.
 */
export function joinWithCode(state, user, code) {
  const area = serverState(state);
  const invite = area.invites.get(code);
  const problem = inviteProblem(invite);
  if (problem) fail(problem.status, problem.message, 'INVITE_INVALID');
  const server = area.servers.get(invite.serverId);
  if (!server) fail(404, 'Invite not found', 'INVITE_INVALID');
  if (area.bans.get(server.id)?.has(user.id)) fail(403, 'You are banned from this server', 'BANNED');
  if (isMember(state, server.id, user.id)) fail(409, 'Already a member', 'ALREADY_MEMBER');
  checkJoin(state, server, user.id);
  const others = memberIds(state, server.id);
  addMember(state, server.id, user.id);
  invite.uses += 1;
  // The members there before learn of the newcomer, and so do the newcomer's other windows.
  emitToUsers(state, [...others, user.id], 'server:member_joined', { serverId: server.id, userId: user.id });
  return server;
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
