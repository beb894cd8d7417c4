import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeLayout, type FakeLayout } from '../../test/fakeLayout';
import type { CosmeticItem } from '../shopTypes';
import { gridColumns, GRID_ROW } from './gridMeasures';
import { ShopGrid } from './ShopGrid';

const VIEW = 800;
const items = (count: number): CosmeticItem[] =>
  Array.from({ length: count }, (_, i) => ({
    id: `i${i}`,
    type: 'THEME',
    name: `Theme ${i}`,
    rarity: 'COMMON',
    velmPrice: 100,
  }));

let layout: FakeLayout;
beforeEach(() => {
  layout = fakeLayout({
    isScroller: (el) => el.classList.contains('shop-grid-scroll'),
    viewport: VIEW,
  });
});
afterEach(() => layout.restore());

const show = (list: CosmeticItem[], onOpen = vi.fn()) =>
  render(<ShopGrid items={list} owned={new Set()} discount={0} onOpen={onOpen} />);
const cells = () => screen.queryAllByRole('listitem');
const places = () => cells().map((cell) => Number(cell.getAttribute('aria-posinset')));
const scroller = () => document.querySelector<HTMLElement>('.shop-grid-scroll')!;

describe('the shop grid', () => {
  test.each([
    [776, 4],
    [400, 2],
    [180, 1],
    [100, 1],
    [0, 1],
  ])('a view %i px wide holds %i cards a row', (width, columns) => {
    expect(gridColumns(width)).toBe(columns);
  });

  // The test's layout is 400 px wide: two cards a row, rows 264 px apart.
  test('draws only the rows in and near the view of a long grid, in order', () => {
    show(items(2000));
    const drawn = places();
    expect(drawn[0]).toBe(1);
    expect(drawn.length).toBeGreaterThanOrEqual(2 * Math.ceil(VIEW / GRID_ROW));
    expect(drawn.length).toBeLessThan(30);
    expect(drawn).toEqual(drawn.map((_, i) => i + 1));
    expect(cells()[0]?.getAttribute('aria-setsize')).toBe('2000');
  });

  test('scrolled into the middle, draws the rows there and keeps its full height', () => {
    show(items(2000));
    const grid = screen.getByRole('list');
    expect(grid.style.height).toBe(`${1000 * GRID_ROW - 14}px`);
    act(() => layout.scrollTo(scroller(), 100 * GRID_ROW));
    const drawn = places();
    // Row 100 holds items 201 and 202; two rows above it are drawn ahead.
    expect(drawn[0]).toBe(197);
    expect(drawn).toContain(201);
    expect(drawn).toContain(202);
    expect(drawn).not.toContain(1);
    expect(grid.style.paddingTop).toBe(`${98 * GRID_ROW}px`);
    expect(within(cells()[4]!).getByRole('button').getAttribute('aria-label')).toBe('Theme 200');
  });

  test('a drawn card opens its item', () => {
    const onOpen = vi.fn();
    show(items(2000), onOpen);
    act(() => layout.scrollTo(scroller(), 100 * GRID_ROW));
    fireEvent.click(screen.getByRole('button', { name: 'Theme 201' }));
    expect(onOpen).toHaveBeenCalledWith(expect.objectContaining({ id: 'i201' }));
  });

  test.each([
    ['a short grid is drawn whole', 5, [1, 2, 3, 4, 5]],
    ['an odd last row is drawn to its end', 3, [1, 2, 3]],
  ])('%s', (_, count, expected) => {
    show(items(count));
    expect(places()).toEqual(expected);
  });

  test('with no items it says so', () => {
    show([]);
    expect(cells()).toEqual([]);
    expect(screen.getByText('No items found')).toBeTruthy();
  });
});
