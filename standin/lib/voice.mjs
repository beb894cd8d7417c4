// Who is in which voice or video channel: one map that every voice read answers from.
import { onReset } from './testing.mjs';

export function voiceState(state) {
  if (!state.voiceArea) {
    state.voiceArea = { participants: new Map() }; // channel id -> user ids
    onReset(state, () => state.voiceArea.participants.clear());
  }
  return state.voiceArea;
}

/** The ids of the users in a channel. */
export const channelParticipants = (state, channelId) => [...(voiceState(state).participants.get(channelId) ?? [])];

export function setChannelParticipants(state, channelId, userIds) {
  const participants = voiceState(state).participants;
  if (userIds.length === 0) participants.delete(channelId);
  else participants.set(channelId, [...new Set(userIds)]);
}
