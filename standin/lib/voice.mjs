// Voice rooms: who is in which voice or video channel, the quality limits of a
// channel, and what the token answer tells the client. One media room per channel,
// named by the channel's id; a user is in one voice channel at a time.
import { onReset } from './testing.mjs';

export const VOICE_TYPES = new Set(['VOICE', 'VIDEO']);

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
    participants: new Map(), // channelId → user ids, in joining order
    sessions: new Map(), // `${room}\n${identity}` → the media server's participant sid
    limits: new Map(), // channelId → quality limits set by a test
    answeredUrl: null, // a test's `url` for token answers (null: the media server's own)
    configuredOff: false, // a test's "no media server set up"
  };
}

export function voiceState(state) {
  if (!state.voice) {
    state.voice = freshVoice();
    onReset(state, () => Object.assign(state.voice, freshVoice()));
  }
  return state.voice;
}

export const roomOfChannel = (channelId) => channelId;

export const channelParticipants = (voice, channelId) => voice.participants.get(channelId) ?? [];

/** The voice channel a user is in, or null. */
export function channelOfUser(voice, userId) {
  for (const [channelId, ids] of voice.participants) if (ids.includes(userId)) return channelId;
  return null;
}

/** Adds the user to a channel; answers false when already there. */
export function addParticipant(voice, channelId, userId) {
  const ids = channelParticipants(voice, channelId);
  if (ids.includes(userId)) return false;
  voice.participants.set(channelId, [...ids, userId]);
  return true;
}

/** Removes the user from a channel; answers false when not there. */
export function removeParticipant(voice, channelId, userId) {
  const ids = channelParticipants(voice, channelId);
  if (!ids.includes(userId)) return false;
  const rest = ids.filter((id) => id !== userId);
  if (rest.length) voice.participants.set(channelId, rest);
  else voice.participants.delete(channelId);
  return true;
}

export const qualityLimitsOf = (voice, channelId) => voice.limits.get(channelId) ?? { ...DEFAULT_QUALITY_LIMITS };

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
