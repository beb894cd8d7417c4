// Voice rooms: who is in which voice or video channel (one map that every voice read
// answers from), the quality limits of a channel, and what the token answer tells the
// client. One media room per channel, named by the channel's id; a user is in one voice
// channel at a time.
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

function freshVoice() {
  return {
    participants: new Map(), // channel id → user ids, in joining order
    sessions: new Map(), // `${room}\n${identity}` → the media server's participant sid
    limits: new Map(), // channel id → quality limits set by a test
    answeredUrl: null, // a test's `url` for token answers (null: the media server's own)
    configuredOff: false, // a test's "no media server set up"
  };
}

export function voiceState(state) {
  if (!state.voiceArea) {
    state.voiceArea = freshVoice();
    onReset(state, () => Object.assign(state.voiceArea, freshVoice()));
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
