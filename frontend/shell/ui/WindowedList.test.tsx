import { act, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeLayout, type FakeLayout } from '../../test/fakeLayout';
import { WindowedList } from './WindowedList';

interface Item {
  id: string;
}

const ROWS = 2000;
const list: Item[] = Array.from({ length: ROWS }, (_, i) => ({ id: `f${i}` }));

let layout: FakeLayout;
beforeEach(() => {
  layout = fakeLayout({ isScroller: (el) => el.classList.contains('box'), viewport: 300 });
});
afterEach(() => layout.restore());

/** Lets the list's follow-up frames run. */
const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 60)));
const box = () => document.querySelector<HTMLElement>('.box')!;
const rows = () => screen.getAllByRole('listitem');

describe('the windowed list', () => {
  test('scrolling and redrawing a long list works out the rows in view, not every row', async () => {
    const itemKey = vi.fn((item: Item) => item.id);
    const estimateSize = vi.fn(() => 40);
    function Panel({ tick }: { tick: number }) {
      const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
      return (
        <div className="box" ref={setScroller} data-tick={tick}>
          <WindowedList
            scroller={scroller}
            items={list}
            itemKey={itemKey}
            estimateSize={estimateSize}
            renderItem={(item) => <span>{item.id}</span>}
          />
        </div>
      );
    }
    const view = render(<Panel tick={0} />);
    await settle();
    expect(rows()[0]?.textContent).toBe('f0');
    itemKey.mockClear();
    estimateSize.mockClear();
    for (const top of [40_000, 20_000, 60_000]) {
      act(() => layout.scrollTo(box(), top));
      await settle();
    }
    view.rerender(<Panel tick={1} />);
    await settle();
    // The rows in view after the last scroll, with their places among all the rows.
    const shown = rows().find((row) => row.textContent === 'f1500');
    expect(shown?.getAttribute('aria-posinset')).toBe('1501');
    expect(shown?.getAttribute('aria-setsize')).toBe(String(ROWS));
    // A walk over every row would call the key function 2,000 times for each redraw.
    expect(itemKey.mock.calls.length).toBeLessThan(ROWS);
    expect(estimateSize.mock.calls.length).toBeLessThan(ROWS);
  });
});
