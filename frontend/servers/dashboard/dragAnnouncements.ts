import type { Announcements, Over } from '@dnd-kit/core';
import type { DashboardSection } from './sections';

/**
 * What the screen reader is told as a card is dragged. The dashboard has one drag source for
 * all its cards, so the card is named by its channel (`dragged` gives its id) and the place by
 * the section whose grid it is over.
 */
export function dragAnnouncements(
  dragged: () => string | null,
  sections: readonly DashboardSection[],
): Announcements {
  const card = () => {
    const id = dragged();
    for (const section of sections) {
      const channel = section.channels.find((c) => c.id === id);
      if (channel) return channel.name;
    }
    return id ?? '';
  };
  const place = (over: Over) => {
    const key = (over.data.current as { sectionKey?: unknown } | undefined)?.sectionKey;
    const section = sections.find((s) => s.key === key);
    return section?.category?.name ?? 'General';
  };
  return {
    onDragStart: () => `Picked up draggable item ${card()}.`,
    onDragOver: ({ over }) =>
      over
        ? `Draggable item ${card()} was moved over droppable area ${place(over)}.`
        : `Draggable item ${card()} is no longer over a droppable area.`,
    onDragEnd: ({ over }) =>
      over
        ? `Draggable item ${card()} was dropped over droppable area ${place(over)}`
        : `Draggable item ${card()} was dropped.`,
    onDragCancel: () => `Dragging was cancelled. Draggable item ${card()} was dropped.`,
  };
}
