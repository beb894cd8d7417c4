import { startsWithAll } from './messageLineage';
import type { Message } from './types';

/** A following message of the same author within this time joins the author's group. */
export const GROUP_WINDOW_MS = 300_000;

interface Stamp {
  time: number;
  day: string;
}

// Each message's time is read once: a list of thousands is regrouped for every new message.
const stamps = new WeakMap<Message, Stamp>();

function stampOf(message: Message): Stamp {
  let stamp = stamps.get(message);
  if (!stamp) {
    const d = new Date(message.createdAt);
    stamp = { time: d.getTime(), day: `${d.getFullYear()}-${d.getMonth()}-${d.getDate()}` };
    stamps.set(message, stamp);
  }
  return stamp;
}

export interface ListRow {
  message: Message;
  /** A day separator goes before the message. */
  newDay: boolean;
  /** Drawn without avatar and name, under the previous message of the same author. */
  compact: boolean;
}

// A row depends on its message and the one before it only: kept while both are, the rows of
// thousands of held messages are not made again for every message that comes.
const rows = new WeakMap<Message, { previous: Message | undefined; row: ListRow }>();

function rowOf(message: Message, previous: Message | undefined): ListRow {
  const known = rows.get(message);
  if (known && known.previous === previous) return known.row;
  const stamp = stampOf(message);
  const before = previous && stampOf(previous);
  const gap = before ? stamp.time - before.time : NaN;
  const row: ListRow = {
    message,
    newDay: !before || before.day !== stamp.day,
    compact: !!previous && previous.userId === message.userId && gap >= 0 && gap < GROUP_WINDOW_MS,
  };
  rows.set(message, { previous, row });
  return row;
}

/** The last list asked for and its rows: a list that only grew at its end reuses them. */
let last: { messages: readonly Message[]; rows: ListRow[] } | null = null;

/** The rows of a message list, oldest first: where days change and which rows group. */
export function listRows(messages: readonly Message[]): ListRow[] {
  let result: ListRow[];
  if (last && startsWithAll(messages, last.messages)) {
    result = last.rows.slice();
    for (let i = last.messages.length; i < messages.length; i += 1)
      result.push(rowOf(messages[i]!, messages[i - 1]));
  } else {
    result = messages.map((message, i) => rowOf(message, messages[i - 1]));
  }
  last = { messages, rows: result };
  return result;
}
