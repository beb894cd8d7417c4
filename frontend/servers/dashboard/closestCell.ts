import { closestCenter, type CollisionDetection, type UniqueIdentifier } from '@dnd-kit/core';

type RectMap = Parameters<CollisionDetection>[0]['droppableRects'];

interface Snapshot {
  /** One rect's place when the copy was made: how far the scroller moved since shows on it. */
  probe: { id: UniqueIdentifier; left: number; top: number };
  plain: RectMap;
  shifted: { dx: number; dy: number; rects: RectMap } | null;
}

const snapshots = new WeakMap<RectMap, Snapshot>();

function snapshotOf(rects: RectMap): Snapshot | null {
  const known = snapshots.get(rects);
  if (known) return known;
  let probe: Snapshot['probe'] | null = null;
  const plain: RectMap = new Map();
  for (const [id, r] of rects) {
    const { left, top, width, height } = r;
    plain.set(id, { left, top, width, height, right: left + width, bottom: top + height });
    probe ??= { id, left, top };
  }
  if (!probe) return null;
  const snapshot: Snapshot = { probe, plain, shifted: null };
  snapshots.set(rects, snapshot);
  return snapshot;
}

/**
 * The droppable whose centre is closest to the dragged card's, as `closestCenter` finds it, for
 * droppables that all scroll in one container, as a dashboard's cards and cells do. The measured
 * rects read every scroll offset above them on each access, which over hundreds of cells costs
 * more than a frame per pointer move and per auto-scroll step; here each measured set is copied
 * once, and the copy is moved by how far one of its rects moved since.
 */
export const closestCell: CollisionDetection = (args) => {
  const snapshot = snapshotOf(args.droppableRects);
  if (!snapshot) return closestCenter(args);
  const { probe } = snapshot;
  const now = args.droppableRects.get(probe.id)!;
  const dx = now.left - probe.left;
  const dy = now.top - probe.top;
  // Not scrolled since the copy was made: the copy itself.
  if (dx === 0 && dy === 0) return closestCenter({ ...args, droppableRects: snapshot.plain });
  if (!snapshot.shifted || snapshot.shifted.dx !== dx || snapshot.shifted.dy !== dy) {
    const rects: RectMap = new Map();
    for (const [id, r] of snapshot.plain)
      rects.set(id, {
        ...r,
        left: r.left + dx,
        right: r.right + dx,
        top: r.top + dy,
        bottom: r.bottom + dy,
      });
    snapshot.shifted = { dx, dy, rects };
  }
  return closestCenter({ ...args, droppableRects: snapshot.shifted.rects });
};
