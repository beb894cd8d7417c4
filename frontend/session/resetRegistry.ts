/** The session a sign-out ends, for the resets that still owe the server a last word. */
export interface EndingSession {
  /** The access token of that session (the store's is cleared by then). */
  token: string | null;
}

type Reset = (ending: EndingSession) => void;

const resets = new Set<Reset>();

/**
 * Joins a store that holds a signed-in user's data to the sign-out reset. Answers the function
 * that leaves the registry again (for tests and stores that go away).
 */
export function registerUserStore(reset: Reset): () => void {
  resets.add(reset);
  return () => {
    resets.delete(reset);
  };
}

/**
 * Puts every registered store back to its empty start, so the next account never sees the last
 * one's data. A reset that throws does not keep the others from running.
 */
export function resetUserStores(ending: EndingSession = { token: null }): void {
  const failures: unknown[] = [];
  for (const reset of [...resets]) {
    try {
      reset(ending);
    } catch (error) {
      failures.push(error);
    }
  }
  if (failures.length > 0) {
    throw new AggregateError(failures, 'Some user stores could not be reset');
  }
}
