import { act, render, screen } from '@testing-library/react';
import { createRef } from 'react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeLayout, type FakeLayout } from '../test/fakeLayout';
import { WINDOW_ROWS, WindowedLog, type WindowedLogHandle } from './WindowedLog';

interface Item {
  id: string;
  h: number;
}

const VIEW = 300;
const items = (from: number, to: number, h = 40): Item[] =>
  Array.from({ length: to - from }, (_, i) => ({ id: `m${from + i}`, h }));

let layout: FakeLayout;
beforeEach(() => {
  layout = fakeLayout({ isScroller: (el) => el.getAttribute('role') === 'log', viewport: VIEW });
});
afterEach(() => layout.restore());

function Log({
  list,
  hasMore = false,
  loadMore = () => {},
  handle,
}: {
  list: Item[];
  hasMore?: boolean;
  loadMore?: () => void;
  handle?: React.Ref<WindowedLogHandle>;
}) {
  return (
    <WindowedLog
      className="log"
      items={list}
      itemKey={(item) => item.id}
      estimateSize={() => 40}
      renderItem={(item) => (
        <div data-h={item.h}>
          {item.id} <button type="button">react to {item.id}</button>
        </div>
      )}
      hasMore={hasMore}
      loadMore={loadMore}
      handle={handle}
    />
  );
}

const scroller = () => screen.getByRole('log');
const rowOf = (id: string) =>
  screen.queryAllByRole('article').find((row) => row.textContent?.startsWith(`${id} `));
const startOf = (row: HTMLElement) =>
  Number(/translateY\((-?[\d.]+)px\)/.exec(row.style.transform)?.[1]);
/** Where a row's top sits in the view, in pixels from the view's top. */
const onScreen = (id: string) => {
  const row = rowOf(id);
  if (!row) throw new Error(`${id} is not in the page`);
  return startOf(row) - scroller().scrollTop;
};
const maxTop = () => scroller().scrollHeight - VIEW;
/** Lets the list's follow-up frames run. */
const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 60)));

describe('the windowed log', () => {
  test('opens at the newest row and draws only the rows in and near the view', async () => {
    render(<Log list={items(0, 2000)} />);
    await settle();
    const rows = screen.getAllByRole('article');
    expect(rows.length).toBeLessThan(60);
    expect(scroller().scrollTop).toBe(maxTop());
    expect(rowOf('m1999')).toBeTruthy();
    expect(rowOf('m0')).toBeUndefined();
    // Screen readers and the keyboard meet the drawn rows oldest first, at their place.
    const places = rows.map((row) => Number(row.getAttribute('aria-posinset')));
    expect(places).toEqual([...places].sort((a, b) => a - b));
    expect(rows.at(-1)?.getAttribute('aria-posinset')).toBe('2000');
    expect(rows.at(-1)?.getAttribute('aria-setsize')).toBe('2000');
  });

  test('an older page put before the rows keeps the row being read where it was', async () => {
    const loadMore = vi.fn();
    const view = render(<Log list={items(100, 300)} hasMore loadMore={loadMore} />);
    await settle();
    act(() => layout.scrollTo(scroller(), 2000));
    await settle();
    const before = onScreen('m150');
    view.rerender(
      <Log list={[...items(0, 100, 64), ...items(100, 300)]} hasMore loadMore={loadMore} />,
    );
    await settle();
    expect(onScreen('m150')).toBe(before);
    expect(scroller().scrollTop).toBeGreaterThan(2000);
  });

  test('a picture loading in a row above the view does not move the rows in view', async () => {
    const list = items(0, 300);
    const view = render(<Log list={list} />);
    await settle();
    act(() => layout.scrollTo(scroller(), 4000));
    await settle();
    const reading = 'm103'; // 4000 / 40 = row 100 at the top of the view
    const before = onScreen(reading);
    const above = rowOf('m95');
    expect(above).toBeTruthy();
    // The row's picture arrives and the row grows by 200 px.
    above!.querySelector<HTMLElement>('[data-h]')!.dataset.h = '240';
    act(() => layout.resize(above!));
    view.rerender(<Log list={list} />);
    await settle();
    expect(onScreen(reading)).toBe(before);
  });

  test.each([
    { where: 'at the bottom', scrolledUp: 0, follows: true },
    { where: 'within 100 px of the bottom', scrolledUp: 60, follows: true },
    { where: 'scrolled up to read', scrolledUp: 400, follows: false },
  ])('a new row while $where: followed $follows', async ({ scrolledUp, follows }) => {
    const view = render(<Log list={items(0, 200)} />);
    await settle();
    act(() => layout.scrollTo(scroller(), maxTop() - scrolledUp));
    await settle();
    const top = scroller().scrollTop;
    view.rerender(<Log list={items(0, 203)} />);
    await settle();
    if (follows) {
      expect(scroller().scrollTop).toBe(maxTop());
      expect(rowOf('m202')).toBeTruthy();
    } else {
      expect(scroller().scrollTop).toBe(top);
    }
  });

  test('the newest row growing after it was drawn keeps a log read to the bottom at its end', async () => {
    const list = items(0, 200);
    const view = render(<Log list={list} />);
    await settle();
    expect(scroller().scrollTop).toBe(maxTop());
    // The newest message's picture loads: the log grows under a reader at its end.
    const newest = rowOf('m199')!;
    newest.querySelector<HTMLElement>('[data-h]')!.dataset.h = '240';
    act(() => layout.resize(newest));
    view.rerender(<Log list={list} />);
    await settle();
    expect(scroller().scrollTop).toBe(maxTop());
  });

  test('scrolling near the top asks for the older page only while there is one', async () => {
    const loadMore = vi.fn();
    const view = render(<Log list={items(0, 200)} hasMore loadMore={loadMore} />);
    await settle();
    act(() => layout.scrollTo(scroller(), 50));
    expect(loadMore).toHaveBeenCalled();
    loadMore.mockClear();
    view.rerender(<Log list={items(0, 200)} hasMore={false} loadMore={loadMore} />);
    act(() => layout.scrollTo(scroller(), 20));
    expect(loadMore).not.toHaveBeenCalled();
  });

  test('a jump shows a held row far above in the view; an unknown one moves nothing', async () => {
    const handle = createRef<WindowedLogHandle>();
    render(<Log list={items(0, 1000)} handle={handle} />);
    await settle();
    const top = scroller().scrollTop;
    expect(handle.current!.jumpTo('nope')).toBe(false);
    expect(scroller().scrollTop).toBe(top);
    expect(rowOf('m10')).toBeUndefined();
    act(() => void handle.current!.jumpTo('m10'));
    await settle();
    const place = onScreen('m10');
    expect(place).toBeGreaterThanOrEqual(0);
    expect(place + 40).toBeLessThanOrEqual(VIEW);
  });

  test('the focused row stays in the page while it is scrolled far away', async () => {
    render(<Log list={items(0, 1000)} />);
    await settle();
    const button = screen.getByRole('button', { name: 'react to m998' });
    act(() => button.focus());
    // Held rows are laid out a window at a time: the top is reached by scrolling up a few times.
    for (let i = 0; i < 20 && !rowOf('m0'); i += 1) {
      act(() => layout.scrollTo(scroller(), 0));
      await settle();
    }
    expect(rowOf('m0')).toBeTruthy();
    expect(document.activeElement).toBe(button);
    expect(button.isConnected).toBe(true);
  });

  test('scrolling through thousands of held rows works out the places of the rows in view, not of every row', async () => {
    // The key and size functions are the list's own, kept across redraws as a list's are.
    const itemKey = vi.fn((item: Item) => item.id);
    const estimateSize = vi.fn(() => 40);
    const list = items(0, 20_000);
    function Held({ tick }: { tick: number }) {
      return (
        <WindowedLog
          className="log"
          items={list}
          itemKey={itemKey}
          estimateSize={estimateSize}
          renderItem={(item) => (
            <div data-h={item.h} data-tick={tick}>
              {item.id}{' '}
            </div>
          )}
          hasMore={false}
          loadMore={() => {}}
        />
      );
    }
    const view = render(<Held tick={0} />);
    await settle();
    // Up through a few windows of held rows, then back down to the newest: a walk over every row
    // would call the key function 20,000 times for each step.
    const steps = [...Array<number>(8).fill(0), ...Array<number>(8).fill(-1)];
    for (const [i, top] of steps.entries()) {
      itemKey.mockClear();
      estimateSize.mockClear();
      act(() => layout.scrollTo(scroller(), top < 0 ? maxTop() : top));
      await settle();
      expect(itemKey.mock.calls.length).toBeLessThan(list.length / 4);
      expect(estimateSize.mock.calls.length).toBeLessThan(list.length / 4);
      if (i === 7) {
        const places = screen
          .getAllByRole('article')
          .map((row) => row.getAttribute('aria-posinset'));
        expect(Math.min(...places.map(Number))).toBeLessThan(list.length - WINDOW_ROWS);
      }
    }
    itemKey.mockClear();
    estimateSize.mockClear();
    view.rerender(<Held tick={1} />);
    await settle();
    expect(rowOf('m19999')).toBeTruthy();
    expect(itemKey.mock.calls.length).toBeLessThan(list.length / 4);
    expect(estimateSize.mock.calls.length).toBeLessThan(list.length / 4);
  });

  test('an older page of rows like those read is placed at their measured height before it is drawn', async () => {
    const itemKey = vi.fn((item: Item) => item.id);
    const estimateSize = () => 24;
    function Held({ list }: { list: Item[] }) {
      return (
        <WindowedLog
          className="log"
          items={list}
          itemKey={itemKey}
          estimateSize={estimateSize}
          renderItem={(item) => <div data-h={item.h}>{item.id} </div>}
          hasMore
          loadMore={() => {}}
        />
      );
    }
    const newest = items(2000, 2200);
    const view = render(<Held list={newest} />);
    await settle();
    act(() => layout.scrollTo(scroller(), 400));
    await settle();
    const before = onScreen('m2012');
    itemKey.mockClear();
    view.rerender(<Held list={[...items(1950, 2000), ...newest]} />);
    await settle();
    expect(onScreen('m2012')).toBe(before);
    // The 50 rows above are placed at 40 pixels each, drawn or not: the view moved by their full
    // height at once (a row placed at its guess of 24 and measured at 40 would move the rows below
    // it, and the list walks the places of all rows held again for each such move).
    expect(scroller().scrollTop).toBe(400 + 50 * 40);
  });
});
