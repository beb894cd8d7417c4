import type { QueueEntry, QueueStatusAnswer } from './matchmakingTypes';
import { fieldsOf, matchFromPayload, queueStatusOf, textOf } from './matchPayloads';
import { useMatchmakingStore } from './useMatchmakingStore';

const entryOf = (value: unknown): QueueEntry | null => {
  const entry = fieldsOf(value);
  return textOf(entry.game) ? (entry as QueueEntry) : null;
};

/**
 * Stores a status answer: the status, entry and match (`whenStatusChanged` only when the
 * server's status or match differs from the client's), and the queue count when it is not zero.
 */
export function applyQueueStatus(answer: QueueStatusAnswer, whenStatusChanged = false): void {
  const store = useMatchmakingStore.getState();
  const status = queueStatusOf(answer.status);
  const match = matchFromPayload(answer.match);
  const same = status === store.queueStatus && (match?.id ?? null) === (store.match?.id ?? null);
  if (status && !(whenStatusChanged && same)) {
    store.setQueueStatus(status);
    store.setQueueEntry(entryOf(answer.entry));
    store.setMatch(match);
  }
  if (typeof answer.queueCount === 'number' && answer.queueCount !== 0) {
    store.setQueueCount(answer.queueCount);
  }
}
