import type { Message } from './types';

/**
 * A run of message lists, each made from the one before by adding messages at its end, so each
 * starts with every message of the ones before it. `tip` is the length of the newest.
 */
interface Lineage {
  tip: number;
}

const lineages = new WeakMap<readonly Message[], Lineage>();

/**
 * Notes that `next` holds the messages of `previous`, in order, followed by new ones. Only the
 * newest list of a run is carried on: a list that is added to a second time starts a run of its
 * own, so two lists of one run never differ in what they share.
 */
export function noteAppended(previous: readonly Message[] | undefined, next: readonly Message[]) {
  let lineage = previous && lineages.get(previous);
  if (!lineage || lineage.tip !== previous?.length) {
    lineage = { tip: previous?.length ?? 0 };
    if (previous) lineages.set(previous, lineage);
  }
  lineage.tip = next.length;
  lineages.set(next, lineage);
}

/**
 * Whether `list` starts with the very messages of `start`, in order. Lists of one run answer at
 * once, so a burst's frames do not read the thousands held; others are compared message by message.
 */
export function startsWithAll(list: readonly Message[], start: readonly Message[]): boolean {
  if (list === start) return true;
  if (list.length < start.length) return false;
  const lineage = lineages.get(list);
  if (lineage && lineage === lineages.get(start)) return true;
  for (let i = 0; i < start.length; i += 1) if (list[i] !== start[i]) return false;
  return true;
}
