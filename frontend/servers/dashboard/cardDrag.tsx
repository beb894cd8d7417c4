import { useDraggable } from '@dnd-kit/core';
import {
  createContext,
  useCallback,
  useContext,
  useMemo,
  useLayoutEffect,
  useRef,
  type PointerEvent,
  type ReactNode,
} from 'react';

/** The id the dashboard's one drag source goes by; the dragged card is the pressed one. */
export const CARD_DRAG_ID = 'dashboard-card';

/** What a card needs of the drag source: the handler of its press and its drag instructions. */
export interface CardDrag {
  press: (event: PointerEvent<HTMLElement>) => void;
  describedBy: string;
}

const CardDragContext = createContext<CardDrag | null>(null);

/** The drag source's handler and instructions, for a card; none outside a dashboard. */
export const useCardDrag = (): CardDrag | null => useContext(CardDragContext);

export interface CardDragSourceProps {
  disabled: boolean;
  /** Told the channel id of the card a press lands on, before a drag can start from it. */
  onPress: (channelId: string) => void;
  children: ReactNode;
}

/**
 * The one drag source for every card of the dashboard. A card hands its press here; the card is
 * found by its `data-channel-id` and becomes the node the drag starts from. No card reads the
 * drag's shared state, so a drag's start, moves and end redraw this source and not the cards:
 * only the dragged card and the one under it, told by their own marks, redraw.
 */
export function CardDragSource({ disabled, onPress, children }: CardDragSourceProps) {
  const drag = useDraggable({ id: CARD_DRAG_ID, disabled });
  const latest = useRef({ drag, onPress });
  useLayoutEffect(() => {
    latest.current = { drag, onPress };
  });
  const press = useCallback((event: PointerEvent<HTMLElement>) => {
    const { drag: now, onPress: tell } = latest.current;
    const card = event.currentTarget.closest<HTMLElement>('[data-channel-id]');
    const channelId = card?.dataset.channelId;
    if (!now.listeners || !card || !channelId) return;
    now.setNodeRef(card);
    tell(channelId);
    (now.listeners.onPointerDown as (e: PointerEvent<HTMLElement>) => void)(event);
  }, []);
  const describedBy = drag.attributes['aria-describedby'] ?? '';
  const value = useMemo(() => ({ press, describedBy }), [press, describedBy]);
  return <CardDragContext.Provider value={value}>{children}</CardDragContext.Provider>;
}
