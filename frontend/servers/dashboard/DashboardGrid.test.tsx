import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { useBoardStore } from '../boards/useBoardStore';
import { testChannel } from '../serverFixtures';
import type { Channel } from '../types';
import { DashboardGrid, type DashboardGridProps } from './DashboardGrid';
import { GRID_GAP, GRID_ROW_HEIGHT } from './grid';
import { dropChanges } from './layoutEdits';
import type * as OverCardModule from './overCard';
import { UNCATEGORIZED, type DashboardSection } from './sections';

// Each card's redraws, counted where every card asks whether it is the dragged one.
const renders = vi.hoisted(() => new Map<string, number>());
vi.mock('./overCard', async (importOriginal) => {
  const actual = await importOriginal<typeof OverCardModule>();
  return {
    ...actual,
    useIsDraggedCard: (id: string) => {
      renders.set(id, (renders.get(id) ?? 0) + 1);
      return actual.useIsDraggedCard(id);
    },
  };
});

// A laid-out page: the grid at the top left with columns 100 px wide, each card at its stored
// cell, and the dragged copy (measured before its size is set) the size of every card.
const COLUMN = 100;
const CARD = { width: 3 * COLUMN + 2 * GRID_GAP, height: 2 * GRID_ROW_HEIGHT + GRID_GAP };
const box = (left: number, top: number, width: number, height: number) =>
  ({
    left,
    top,
    width,
    height,
    right: left + width,
    bottom: top + height,
    x: left,
    y: top,
  }) as DOMRect;
function layoutBox(this: Element): DOMRect {
  if (!(this instanceof HTMLElement)) return box(0, 0, 0, 0);
  if (this.classList.contains('dashboard-grid'))
    return box(0, 0, 9 * COLUMN + 8 * GRID_GAP, 4 * (GRID_ROW_HEIGHT + GRID_GAP) - GRID_GAP);
  const stored = sections[0]!.channels.find((c) => c.id === this.dataset.channelId);
  if (this.classList.contains('grid-card') && stored)
    return box(
      (stored.gridCol! - 1) * (COLUMN + GRID_GAP),
      (stored.gridRow! - 1) * (GRID_ROW_HEIGHT + GRID_GAP),
      CARD.width,
      CARD.height,
    );
  if (this.classList.contains('grid-card--overlay')) {
    const at = this.parentElement!.style;
    return box(parseFloat(at.left) || 0, parseFloat(at.top) || 0, CARD.width, CARD.height);
  }
  return box(0, 0, 0, 0);
}

/** A card three columns wide and two rows high, stored at a cell. */
const card = (id: string, gridRow: number, gridCol: number): Channel =>
  testChannel(id, { name: `${id}-name`, gridRow, gridCol, colSpan: 3, minHeight: 160 });
const sections: DashboardSection[] = [
  {
    key: UNCATEGORIZED,
    category: null,
    channels: [card('a', 1, 1), card('b', 1, 4), card('c', 3, 1)],
  },
];
/** The middle of a cell, or of a card's first cell and those it spans. */
const middle = (row: number, col: number, span = 1, rows = 1) => ({
  clientX: (col - 1) * (COLUMN + GRID_GAP) + (span * COLUMN + (span - 1) * GRID_GAP) / 2,
  clientY:
    (row - 1) * (GRID_ROW_HEIGHT + GRID_GAP) + (rows * GRID_ROW_HEIGHT + (rows - 1) * GRID_GAP) / 2,
});

beforeEach(() => {
  renders.clear();
  useBoardStore.getState().reset();
  vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(layoutBox);
  // The drop animation's flight back, finished at once.
  HTMLElement.prototype.animate = function animate() {
    const animation = { onfinish: null as null | (() => void), finished: Promise.resolve() };
    setTimeout(() => animation.onfinish?.(), 0);
    return animation as unknown as Animation;
  };
});
afterEach(() => {
  delete (HTMLElement.prototype as Partial<HTMLElement>).animate;
});

function renderGrid(editMode = true) {
  const onDrop = vi.fn<DashboardGridProps['onDrop']>();
  const onResize = vi.fn<DashboardGridProps['onResize']>();
  render(
    <DashboardGrid
      sections={sections}
      editMode={editMode}
      isOwner
      renderCard={(channel) => <p>{channel.name}</p>}
      onDrop={onDrop}
      onResize={onResize}
      onMoveCategory={() => undefined}
    />,
  );
  return { onDrop, onResize };
}
const cardOf = (id: string) =>
  document.querySelector<HTMLElement>(`.grid-card[data-channel-id="${id}"]`)!;
const press = (element: Element, at: { clientX: number; clientY: number }) =>
  act(() => {
    fireEvent.pointerDown(element, { ...at, button: 0, isPrimary: true });
  });
const moveTo = (at: { clientX: number; clientY: number }) =>
  act(() => {
    fireEvent.pointerMove(document, at);
  });
const release = () =>
  act(async () => {
    fireEvent.pointerUp(document);
    await new Promise((resolve) => setTimeout(resolve, 10));
  });
const counts = () => Object.fromEntries(['a', 'b', 'c'].map((id) => [id, renders.get(id) ?? 0]));

test('a drag redraws the dragged card and the card under it alone, and drops the pressed card on the cell under it', async () => {
  const { onDrop } = renderGrid();
  expect(counts()).toEqual({ a: 1, b: 1, c: 1 });

  const start = middle(1, 1, 3, 2);
  press(cardOf('a'), start);
  moveTo({ clientX: start.clientX + 10, clientY: start.clientY });
  expect(cardOf('a').dataset.dragging).toBe('true');
  expect(cardOf('a').getAttribute('aria-pressed')).toBe('true');
  expect(document.querySelector('.grid-card--overlay')?.textContent).toBe('a-name');

  // Over card b: b takes the label; nothing else redraws.
  moveTo(middle(1, 4, 3, 2));
  expect(screen.getAllByText('TAŞI')).toHaveLength(1);
  expect(cardOf('b').textContent).toContain('TAŞI');
  // Over the empty cell at row 3, column 7: the label goes and the cell is marked.
  moveTo(middle(3, 7));
  expect(screen.queryByText('TAŞI')).toBeNull();
  expect(document.querySelector('.grid-drop-cell[data-over]')?.getAttribute('data-cell')).toBe(
    '3-7',
  );
  expect(counts()).toEqual({ a: 2, b: 3, c: 1 });

  await release();
  expect(onDrop).toHaveBeenCalledTimes(1);
  const [channel, target, placement] = onDrop.mock.calls[0]!;
  expect(channel.id).toBe('a');
  expect(target).toEqual({ kind: 'cell', row: 3, col: 7, sectionKey: UNCATEGORIZED });
  expect(placement).toMatchObject({ row: 1, col: 1, colSpan: 3, rowSpan: 2 });
  expect(cardOf('a').dataset.dragging).toBeUndefined();
  expect(document.querySelector('.grid-drop-cell[data-over]')).toBeNull();
  expect(counts()).toEqual({ a: 3, b: 3, c: 1 });
});

test('the card pressed last is the one dragged; a card dropped on another names it as the target', async () => {
  const { onDrop } = renderGrid();
  // A press on a without a move starts nothing.
  press(cardOf('a'), middle(1, 1, 3, 2));
  await release();
  expect(cardOf('a').dataset.dragging).toBeUndefined();

  const start = middle(3, 1, 3, 2);
  press(cardOf('c'), start);
  moveTo({ clientX: start.clientX, clientY: start.clientY - 10 });
  expect(cardOf('c').dataset.dragging).toBe('true');
  expect(cardOf('a').dataset.dragging).toBeUndefined();
  moveTo(middle(1, 4, 3, 2));
  await release();
  expect(onDrop.mock.calls.map(([c, t]) => [c.id, t])).toEqual([
    ['c', { kind: 'card', channelId: 'b', row: 1, col: 4 }],
  ]);
});

test('the screen reader hears the dragged card by its name', async () => {
  renderGrid();
  // Every text the live region held, each one as it was replaced, and the last.
  const region = document.querySelector('[role="status"][aria-live]')!;
  const heard: string[] = [];
  const listen = new MutationObserver((records) => {
    for (const record of records)
      if (record.type === 'characterData') heard.push(record.oldValue ?? '');
      else record.removedNodes.forEach((node) => heard.push(node.textContent ?? ''));
  });
  listen.observe(region, {
    childList: true,
    characterData: true,
    characterDataOldValue: true,
    subtree: true,
  });
  const start = middle(1, 1, 3, 2);
  press(cardOf('a'), start);
  moveTo({ clientX: start.clientX + 10, clientY: start.clientY });
  await release();
  await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
  listen.disconnect();
  heard.push(region.textContent ?? '');
  expect(heard).toContain('Picked up draggable item a-name.');
  expect(heard).toContain('Draggable item a-name was dropped over droppable area General');
  expect(cardOf('a').getAttribute('aria-roledescription')).toBe('draggable');
  const instructions = document.getElementById(cardOf('a').getAttribute('aria-describedby')!);
  expect(instructions?.textContent).toMatch(/pick up a draggable item/i);
});

test('a press on a resize handle drags nothing', async () => {
  const { onDrop } = renderGrid();
  const handle = cardOf('a').querySelector('[data-handle="right"]')!;
  const start = middle(1, 1, 3, 2);
  press(handle, start);
  moveTo(middle(3, 7));
  await release();
  expect(cardOf('a').dataset.dragging).toBeUndefined();
  expect(onDrop).not.toHaveBeenCalled();
});

test('outside edit mode a card is a plain group that no press drags', async () => {
  const { onDrop } = renderGrid(false);
  expect(cardOf('a').getAttribute('role')).toBe('group');
  const start = middle(1, 1, 3, 2);
  press(cardOf('a'), start);
  moveTo(middle(3, 7));
  await release();
  expect(cardOf('a').dataset.dragging).toBeUndefined();
  expect(onDrop).not.toHaveBeenCalled();
});

test('a card over its own place shows no label, and its drop names itself, which moves nothing', async () => {
  const { onDrop } = renderGrid();
  const start = middle(1, 1, 3, 2);
  press(cardOf('a'), start);
  moveTo({ clientX: start.clientX + 10, clientY: start.clientY + 10 });
  expect(screen.queryByText('TAŞI')).toBeNull();
  await release();
  expect(onDrop.mock.calls.map(([c, t]) => [c.id, t])).toEqual([
    ['a', { kind: 'card', channelId: 'a', row: 1, col: 1 }],
  ]);
  expect(dropChanges(onDrop.mock.calls[0]![0], onDrop.mock.calls[0]![1], undefined)).toEqual([]);
});
