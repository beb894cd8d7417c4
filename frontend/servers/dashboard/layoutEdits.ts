import type { Channel, ChannelReorderItem } from '../types';
import { dropColumn, spanOf, type GridPlacement } from './grid';
import { UNCATEGORIZED } from './sections';

/** Where a dragged card was dropped: an empty cell of a section, or another card. */
export type DropTarget =
  | { kind: 'cell'; row: number; col: number; sectionKey: string }
  | { kind: 'card'; channelId: string; row: number; col: number };

export interface ChannelChange {
  id: string;
  partial: Partial<Channel>;
}

/**
 * The local changes a drop makes. Onto an empty cell the card takes the cell; a cell of another
 * category's section moves it into that category, while a cell of the uncategorised section
 * never changes its category.
 * Onto another card the two swap cells (the target takes where the dragged card was placed when
 * the drag began) and keep their categories.
 */
export function dropChanges(
  dragged: Channel,
  target: DropTarget,
  draggedPlacement: GridPlacement | undefined,
): ChannelChange[] {
  if (target.kind === 'card' && target.channelId === dragged.id) return [];
  const col = dropColumn(target.col, spanOf(dragged));
  if (target.kind === 'cell') {
    const partial: Partial<Channel> = { gridRow: target.row, gridCol: col };
    const categoryId = target.sectionKey;
    if (categoryId !== UNCATEGORIZED && dragged.categoryId !== categoryId)
      partial.categoryId = categoryId;
    return [{ id: dragged.id, partial }];
  }
  const changes: ChannelChange[] = [
    { id: dragged.id, partial: { gridRow: target.row, gridCol: col } },
  ];
  if (draggedPlacement)
    changes.push({
      id: target.channelId,
      partial: { gridRow: draggedPlacement.row, gridCol: draggedPlacement.col },
    });
  return changes;
}

const orNull = <T>(value: T | null | undefined): T | null => value ?? null;

/** Every channel of the server in store order, with each layout field or null. */
export function layoutSaveBody(channels: readonly Channel[]): ChannelReorderItem[] {
  return channels.map((c) => ({
    id: c.id,
    position: c.position,
    categoryId: orNull(c.categoryId),
    gridRow: orNull(c.gridRow),
    gridCol: orNull(c.gridCol),
    colSpan: orNull(c.colSpan),
    minHeight: orNull(c.minHeight),
  }));
}

/** The two category positions a move up or down swaps; none when the neighbour has no category. */
export function categorySwap(
  sections: ReadonlyArray<{ category: { id: string; position: number } | null }>,
  index: number,
  direction: -1 | 1,
): Array<{ id: string; position: number }> | null {
  const own = sections[index]?.category;
  const other = sections[index + direction]?.category;
  if (!own || !other) return null;
  return [
    { id: own.id, position: other.position },
    { id: other.id, position: own.position },
  ];
}

/** What edit mode changes on a channel: where its card sits, how big it is, its section. */
const LAYOUT_FIELDS = ['gridRow', 'gridCol', 'colSpan', 'minHeight', 'categoryId'] as const;

/**
 * A channel list loaded afresh during edit mode, with the unsaved layout kept: every field that
 * edit mode changed since `snapshot` (the list when it began) keeps its local value over the
 * loaded one. Channels the load no longer has stay gone; new ones come as loaded.
 */
export function withUnsavedLayout(
  loaded: readonly Channel[],
  local: readonly Channel[],
  snapshot: readonly Channel[],
): Channel[] {
  const localById = new Map(local.map((c) => [c.id, c]));
  const before = new Map(snapshot.map((c) => [c.id, c]));
  return loaded.map((fresh) => {
    const mine = localById.get(fresh.id);
    if (!mine) return fresh;
    const was = before.get(fresh.id);
    const kept: Partial<Channel> = {};
    for (const field of LAYOUT_FIELDS) {
      if (mine[field] === was?.[field]) continue;
      Object.assign(kept, { [field]: mine[field] });
    }
    return { ...fresh, ...kept };
  });
}

/**
 * What cancelling edit mode leaves: the channels as they are now, each with the layout it had
 * when edit mode began (`snapshot`). Channels deleted meanwhile stay gone, channels added
 * meanwhile stay where they came, and what else changed on a channel (its name, say) is kept.
 */
export function restoredLayout(
  current: readonly Channel[],
  snapshot: readonly Channel[],
): Channel[] {
  const before = new Map(snapshot.map((c) => [c.id, c]));
  return current.map((channel) => {
    const was = before.get(channel.id);
    if (!was) return channel;
    const layout: Partial<Channel> = {};
    for (const field of LAYOUT_FIELDS) Object.assign(layout, { [field]: was[field] });
    return { ...channel, ...layout };
  });
}
