import { useMessageStore } from './useMessageStore';

/**
 * A typing name leaves the list this long after its last "typing:start", so a sender whose
 * "typing:stop" never comes (a closed tab, a lost connection) does not type for ever.
 */
export const TYPING_EXPIRY_MS = 5_000;

const timers = new Map<string, ReturnType<typeof setTimeout>>();
const timerKey = (channelId: string, name: string) => `${channelId}\n${name}`;

function dropName(channelId: string, name: string): void {
  const key = timerKey(channelId, name);
  clearTimeout(timers.get(key));
  timers.delete(key);
  const store = useMessageStore.getState();
  const names = store.typingUsers[channelId] ?? [];
  if (names.includes(name))
    store.setTypingUsers(
      channelId,
      names.filter((n) => n !== name),
    );
}

/** Adds the name to the channel's typing list unless present, and starts its expiry anew. */
export function typingStarted(channelId: string, name: string): void {
  const store = useMessageStore.getState();
  const names = store.typingUsers[channelId] ?? [];
  if (!names.includes(name)) store.setTypingUsers(channelId, [...names, name]);
  const key = timerKey(channelId, name);
  clearTimeout(timers.get(key));
  timers.set(
    key,
    setTimeout(() => dropName(channelId, name), TYPING_EXPIRY_MS),
  );
}

/** Removes the name from the channel's typing list. */
export function typingStopped(channelId: string, name: string): void {
  dropName(channelId, name);
}

/** Stops every typing name's expiry (sign-out). */
export function clearTypingTimers(): void {
  for (const timer of timers.values()) clearTimeout(timer);
  timers.clear();
}
