import type { Message } from './types';

/** A following message of the same author within this time joins the author's group. */
export const GROUP_WINDOW_MS = 300_000;

const localDay = (time: string) => {
  const d = new Date(time);
  return `${d.getFullYear()}-${d.getMonth()}-${d.getDate()}`;
};

export interface ListRow {
  message: Message;
  /** A day separator goes before the message. */
  newDay: boolean;
  /** Drawn without avatar and name, under the previous message of the same author. */
  compact: boolean;
}

/** The rows of a message list, oldest first: where days change and which rows group. */
export function listRows(messages: readonly Message[]): ListRow[] {
  return messages.map((message, i) => {
    const previous = i > 0 ? messages[i - 1] : undefined;
    const gap = previous
      ? new Date(message.createdAt).getTime() - new Date(previous.createdAt).getTime()
      : NaN;
    return {
      message,
      newDay: !previous || localDay(previous.createdAt) !== localDay(message.createdAt),
      compact:
        !!previous && previous.userId === message.userId && gap >= 0 && gap < GROUP_WINDOW_MS,
    };
  });
}
