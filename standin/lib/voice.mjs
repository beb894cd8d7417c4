// Voice rooms: who is in which voice or video channel (one map that every voice read
// answers from), the quality limits of a channel, and what the token answer tells the
// client. One media room per channel, named by the channel's id; a user is in one voice
// channel at a time.
import { mediaSettings, removeFromRoom, removeSession } from './media.mjs';
import { emitToMembers, serverChannels, serverState } from './servers.mjs';
import { onReset } from './testing.mjs';

export const VOICE_TYPES = new Set(['VOICE', 'VIDEO']);
export const isMediaRoom = (channel) => VOICE_TYPES.has(channel?.type);

// What a channel allows when nothing else is set for it.
export const DEFAULT_QUALITY_LIMITS = Object.freeze({
  maxAudioBitrate: 64000,
  maxVideoWidth: 1280,
  maxVideoHeight: 720,
  maxVideoFps: 30,
  maxScreenWidth: 1920,
  maxScreenHeight: 1080,
  maxScreenFps: 30,
});

// How long a user without any realtime connection stays in voice: a reconnect within it (a
// reload, a network blip) keeps the room.
export const OFFLINE_GRACE_MS = 2500;

function freshVoice() {
  return {
    participants: new Map(), // channel id → user ids, in joining order
    sessions: new Map(), // `${room}\n${identity}` → the media server's participant sid
    wanted: new Map(), // user id → the channel the user last joined and has not left since
    offline: new Map(), // user id → the timer that takes a user without a connection out
    offlineGraceMs: OFFLINE_GRACE_MS,
    webhooks: [], // { event, room, identity, sid }, as received, for the tests to read
    limits: new Map(), // channel id → quality limits set by a test
    answeredUrl: null, // a test's `url` for token answers (null: the media server's own)
    configuredOff: false, // a test's "no media server set up"
  };
}

export function voiceState(state) {
  if (!state.voiceArea) {
    state.voiceArea = freshVoice();
    onReset(state, () => {
      for (const timer of state.voiceArea.offline.values()) clearTimeout(timer);
      Object.assign(state.voiceArea, freshVoice());
    });
  }
  return state.voiceArea;
}

export const roomOfChannel = (channelId) => channelId;

/** The media room of a direct conversation's call, apart from every channel's room. */
export const roomOfDmCall = (dmChannelId) => `dm-call:${dmChannelId}`;

/** The ids of the users in a channel. */
export const channelParticipants = (state, channelId) => [...(voiceState(state).participants.get(channelId) ?? [])];

export function setChannelParticipants(state, channelId, userIds) {
  const participants = voiceState(state).participants;
  if (userIds.length === 0) participants.delete(channelId);
  else participants.set(channelId, [...new Set(userIds)]);
}

/** The voice channel a user is in, or null. */
export function channelOfUser(state, userId) {
  for (const [channelId, ids] of voiceState(state).participants) if (ids.includes(userId)) return channelId;
  return null;
}

/** Adds the user to a channel; answers false when already there. */
export function addParticipant(state, channelId, userId) {
  const ids = channelParticipants(state, channelId);
  if (ids.includes(userId)) return false;
  setChannelParticipants(state, channelId, [...ids, userId]);
  return true;
}

/** Removes the user from a channel; answers false when not there. */
export function removeParticipant(state, channelId, userId) {
  const ids = channelParticipants(state, channelId);
  if (!ids.includes(userId)) return false;
  setChannelParticipants(
    state,
    channelId,
    ids.filter((id) => id !== userId),
  );
  return true;
}

export const qualityLimitsOf = (state, channelId) =>
  voiceState(state).limits.get(channelId) ?? { ...DEFAULT_QUALITY_LIMITS };

const LIMIT_KEYS = Object.keys(DEFAULT_QUALITY_LIMITS);

/** Keeps the known limit fields that are positive whole numbers. */
export function cleanLimits(value) {
  const limits = {};
  if (!value || typeof value !== 'object') return limits;
  for (const key of LIMIT_KEYS) {
    if (Number.isInteger(value[key]) && value[key] > 0) limits[key] = value[key];
  }
  return limits;
}

/** The media room's key of one user's connection. */
export const sessionKey = (room, identity) => `${room}\n${identity}`;

/** Tells a channel's server that the user left it, and who is left. */
function announceLeft(state, channel, userId) {
  emitToMembers(state, channel.serverId, 'voice:user_left', { channelId: channel.id, userId });
  emitToMembers(state, channel.serverId, 'voice:participants_updated', {
    channelId: channel.id,
    participants: channelParticipants(state, channel.id),
  });
}

/**
 * Takes a user out of a channel for good (removed from its server, gone without a connection):
 * out of the list, announced to the members who stay, and out of the media room. `whole`
 * removes every connection of the user from the room; otherwise only the one last seen joining.
 */
export async function dropFromChannel(state, channel, userId, { whole = false } = {}) {
  const area = voiceState(state);
  if (area.wanted.get(userId) === channel.id) area.wanted.delete(userId);
  if (removeParticipant(state, channel.id, userId)) announceLeft(state, channel, userId);
  const settings = mediaSettings(state.mediaOptions);
  const room = roomOfChannel(channel.id);
  const sid = area.sessions.get(sessionKey(room, userId));
  if (whole) await removeFromRoom(settings, room, userId);
  else if (sid) await removeSession(settings, room, userId, sid);
}

/**
 * A user lost a server (left, kicked, banned, or it was deleted): out of its voice channels and
 * their media rooms at once, so the others neither see nor hear them. (The user's own pages
 * leave the room on the server's "server:member_left".)
 */
export async function leaveServerVoice(state, serverId, userId) {
  const channels = serverChannels(state, serverId).filter(isMediaRoom);
  const area = voiceState(state);
  const tasks = [];
  for (const channel of channels) {
    const listed = channelParticipants(state, channel.id).includes(userId);
    const connected = area.sessions.has(sessionKey(roomOfChannel(channel.id), userId));
    if (listed || connected || area.wanted.get(userId) === channel.id) {
      tasks.push(dropFromChannel(state, channel, userId, { whole: true }));
    }
  }
  await Promise.all(tasks);
}

/** Whether the user may be in the channel's media room: a member of its server, not banned. */
export function mayBeInRoom(state, channel, userId) {
  const servers = serverState(state);
  if (servers.bans.get(channel.serverId)?.has(userId)) return false;
  return !!servers.members.get(channel.serverId)?.has(userId);
}
