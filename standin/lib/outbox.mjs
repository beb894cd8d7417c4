// The e-mails the stand-in would send: one-time codes for registration, password
// reset and confirming a change. Kept in memory for the development outbox page
// (routes/outbox.mjs) and reset with the stand-in; never written to a log.
import { onReset } from './testing.mjs';
import { normaliseEmail } from './users.mjs';

export const MAIL_SUBJECTS = Object.freeze({
  register: 'Your Brivan registration code',
  reset: 'Your Brivan password reset code',
  change: 'Your Brivan confirmation code',
});

// Enough to see a code sent again; older ones are of no use to anyone.
const KEPT_PER_ADDRESS = 5;

export function outboxState(state) {
  if (!state.outbox) {
    state.outbox = { serial: 0, byAddress: new Map() };
    onReset(state, () => Object.assign(state.outbox, { serial: 0, byAddress: new Map() }));
  }
  return state.outbox;
}

/** Records the e-mail carrying a one-time code of `type` to `to`. */
export function sendCodeMail(state, { to, type, code }) {
  const outbox = outboxState(state);
  const address = normaliseEmail(to);
  const messages = outbox.byAddress.get(address) ?? [];
  outbox.serial += 1;
  messages.unshift({ serial: outbox.serial, subject: MAIL_SUBJECTS[type], type, code, sentAt: new Date().toISOString() });
  messages.length = Math.min(messages.length, KEPT_PER_ADDRESS);
  outbox.byAddress.set(address, messages);
}

/** Every address with its latest messages, newest first; the address of the newest message first. */
export function latestMail(state) {
  return [...outboxState(state).byAddress]
    .map(([address, messages]) => ({ address, messages }))
    .sort((a, b) => b.messages[0].serial - a.messages[0].serial);
}
