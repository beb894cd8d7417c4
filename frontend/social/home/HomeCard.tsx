import clsx from 'clsx';
import type { DragEvent, ReactNode } from 'react';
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
