import { useDraggable } from '@dnd-kit/core';
import { createContext, useContext, useLayoutEffect, type PointerEvent } from 'react';

/** The id the dashboard's one drag source goes by; the dragged card is the pressed one. */
export const CARD_DRAG_ID = 'dashboard-card';

/** What a card needs of the drag source: the handler of its press and its drag instructions. */
export interface CardDrag {
  press: (event: PointerEvent<HTMLElement>) => void;
  /** The id of the instructions read out for a card that can be dragged. */
  describedBy: string;
}

type PressHandler = (event: PointerEvent<HTMLElement>) => void;

/** A card's way to the drag source, made once per dashboard; the source plugs into it. */
export interface CardDragLink extends CardDrag {
  plug: (handler: PressHandler | null) => void;
}

export function createCardDragLink(describedBy: string): CardDragLink {
  let handler: PressHandler | null = null;
  return {
    describedBy,
    press: (event) => handler?.(event),
    plug(next) {
      handler = next;
    },
  };
}

export const CardDragContext = createContext<CardDrag | null>(null);

/** The drag source's handler and instructions, for a card; none outside a dashboard. */
export const useCardDrag = (): CardDrag | null => useContext(CardDragContext);

export interface CardDragSourceProps {
  link: CardDragLink;
  disabled: boolean;
  /** Told the channel id of the card a press lands on, before a drag can start from it. */
  onPress: (channelId: string) => void;
}

/**
 * The one drag source for every card of the dashboard; it draws nothing. A card hands its press
 * here through the link; the card is found by its `data-channel-id` and becomes the node the drag
 * starts from. No card reads the drag's shared state, so a drag's start, moves and end redraw
 * this source and not the cards: only the dragged card and the one under it, told by their own
 * marks, redraw.
 */
export function CardDragSource({ link, disabled, onPress }: CardDragSourceProps) {
  const { listeners, setNodeRef } = useDraggable({ id: CARD_DRAG_ID, disabled });
  useLayoutEffect(() => {
    const start = listeners?.onPointerDown as PressHandler | undefined;
    link.plug((event) => {
      const card = event.currentTarget.closest<HTMLElement>('[data-channel-id]');
      const channelId = card?.dataset.channelId;
      if (!start || !card || !channelId) return;
      setNodeRef(card);
      onPress(channelId);
      start(event);
    });
    return () => link.plug(null);
  }, [link, listeners, setNodeRef, onPress]);
  return null;
}
