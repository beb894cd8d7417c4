import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ChunkedList } from './ChunkedList';

type Callback = (entries: { isIntersecting: boolean }[]) => void;
const observers = new Map<Element, Callback>();

class FakeObserver {
  constructor(private readonly callback: Callback) {}
  observe(element: Element) {
    observers.set(element, this.callback);
  }
  disconnect() {}
}

const items = Array.from({ length: 120 }, (_, i) => `row ${i}`);
const rows = () => document.querySelectorAll('li').length;
const lists = () => [...document.querySelectorAll('ul')];

function enter(list: Element, isIntersecting: boolean) {
  act(() => observers.get(list)?.([{ isIntersecting }]));
}

function renderList() {
  return render(
    <ChunkedList
      items={items}
      chunkSize={50}
      estimatedRowHeight={40}
      renderItem={(item) => <li key={item}>{item}</li>}
    />,
  );
}

describe('ChunkedList', () => {
  beforeEach(() => {
    observers.clear();
    vi.stubGlobal('IntersectionObserver', FakeObserver);
  });
  afterEach(() => vi.unstubAllGlobals());

  it('renders the first chunk and keeps the others as blanks of their likely height', () => {
    renderList();
    expect(rows()).toBe(50);
    expect(lists().map((list) => (list as HTMLElement).style.height)).toEqual([
      '',
      '2000px',
      '800px',
    ]);
  });

  it('renders a chunk while it is near the view and blanks it at its measured height after', () => {
    renderList();
    const third = lists()[2]!;
    enter(third, true);
    expect(rows()).toBe(70);
    vi.spyOn(third, 'getBoundingClientRect').mockReturnValue({ height: 913 } as DOMRect);
    enter(third, false);
    expect(rows()).toBe(50);
    expect((lists()[2] as HTMLElement).style.height).toBe('913px');
  });

  it('renders everything where the page cannot tell what is in view', () => {
    vi.stubGlobal('IntersectionObserver', undefined);
    renderList();
    expect(rows()).toBe(120);
  });

  it('keeps a short list as one list', () => {
    render(
      <ChunkedList
        items={items.slice(0, 50)}
        estimatedRowHeight={40}
        renderItem={(item) => <li key={item}>{item}</li>}
      />,
    );
    expect(lists()).toHaveLength(1);
    expect(rows()).toBe(50);
  });
});
