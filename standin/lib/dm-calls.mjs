// The calls of direct conversations: per conversation, who is in its call and who is still being
// rung. One member's answer changes only that member's place; the call ends for the rest when
// nobody is in it any more, or when fewer than two are left in it or ringing.
import { onReset } from './testing.mjs';

export function dmCallState(state) {
  if (!state.dmCallArea) {
    state.dmCallArea = { calls: new Map() }; // dm channel id → { joined: Set, ringing: Set }
    onReset(state, () => state.dmCallArea.calls.clear());
  }
  return state.dmCallArea;
}

/** The running call of a conversation, or null. */
export const callOf = (state, dmChannelId) => dmCallState(state).calls.get(dmChannelId) ?? null;

/** A new call by `callerId`, ringing `ringIds`; it replaces one that was left behind. */
export function startCall(state, dmChannelId, callerId, ringIds) {
  const call = { joined: new Set([callerId]), ringing: new Set(ringIds.filter((id) => id !== callerId)) };
  dmCallState(state).calls.set(dmChannelId, call);
  return call;
}

/** The user is in the call now; answers the others already in it. */
export function joinCall(call, userId) {
  call.ringing.delete(userId);
  call.joined.add(userId);
  return [...call.joined].filter((id) => id !== userId);
}

/**
 * The user is out of the call (turned it down, hung up or dropped). Answers null while it runs
 * on for the others; else ends it and answers who was still in it or ringing, to be told.
 */
export function leaveCall(state, dmChannelId, userId) {
  const call = callOf(state, dmChannelId);
  if (!call) return null;
  call.joined.delete(userId);
  call.ringing.delete(userId);
  if (call.joined.size > 0 && call.joined.size + call.ringing.size >= 2) return null;
  dmCallState(state).calls.delete(dmChannelId);
  return [...call.joined, ...call.ringing];
}
