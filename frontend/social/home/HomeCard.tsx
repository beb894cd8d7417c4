import clsx from 'clsx';
import type { DragEvent, MouseEvent, ReactNode } from 'react';
import type { CardId } from './dashboardLayout';

export interface HomeCardProps {
  id: CardId;
  title: string;
  editing: boolean;
  /** The card's action outside edit mode. */
  onOpen?: () => void;
  onHide: (id: CardId) => void;
  onDragStart: (id: CardId) => void;
  onDragEnter: (id: CardId) => void;
  onDragEnd: () => void;
  children: ReactNode;
}

const WIDE: readonly CardId[] = ['servers'];
const GOLD: readonly CardId[] = ['find-team', 'subscription'];

/**
 * In edit mode a click on a card runs no action, not even one of a button inside it: only the
 * card's hide button takes it.
 */
function holdClick(event: MouseEvent): void {
  if ((event.target as Element).closest('.home-card__hide')) return;
  event.stopPropagation();
  event.preventDefault();
}

/** One card of the home grid: its title and content, with hide and drag in edit mode. */
export function HomeCard({
  id,
  title,
  editing,
  onOpen,
  onHide,
  onDragStart,
  onDragEnter,
  onDragEnd,
  children,
}: HomeCardProps) {
  const drag = editing
    ? {
        draggable: true,
        onDragStart: (event: DragEvent) => {
          event.dataTransfer?.setData('text/plain', id);
          onDragStart(id);
        },
        onDragEnter: () => onDragEnter(id),
        onDragOver: (event: DragEvent) => event.preventDefault(),
        onDragEnd,
        onDrop: (event: DragEvent) => event.preventDefault(),
      }
    : {};
  return (
    <section
      aria-label={title}
      data-card={id}
      className={clsx(
        'home-card',
        WIDE.includes(id) && 'home-card--wide',
        GOLD.includes(id) && 'home-card--gold',
        editing && 'home-card--editing',
        !editing && onOpen && 'home-card--action',
      )}
      onClick={editing ? undefined : onOpen}
      onClickCapture={editing ? holdClick : undefined}
      {...drag}
    >
      <h3 className="home-card__title">{title}</h3>
      {editing && (
        <button
          type="button"
          className="home-card__hide"
          aria-label={`✕ ${title}`}
          onClick={() => onHide(id)}
        >
          ✕
        </button>
      )}
      {children}
    </section>
  );
}
