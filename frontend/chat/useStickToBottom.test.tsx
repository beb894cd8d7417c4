import { renderHook } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import type { Message } from './types';
import { useStickToBottom } from './useStickToBottom';

const observed: Array<() => void> = [];
class FakeResizeObserver {
  constructor(private readonly callback: () => void) {}
  observe() {
    observed.push(this.callback);
  }
  disconnect() {}
}
afterEach(() => {
  vi.unstubAllGlobals();
  observed.length = 0;
});

const message = (id: string): Message => ({ id, userId: 'u', content: id, createdAt: '' });

test('a row that grows after it was drawn keeps a list read to the bottom at its end', () => {
  vi.stubGlobal('ResizeObserver', FakeResizeObserver);
  const list = document.createElement('div');
  list.append(document.createElement('div'), document.createElement('div'));
  list.scrollTo = () => {};
  let height = 400;
  Object.defineProperty(list, 'scrollHeight', { get: () => height });
  renderHook(() => useStickToBottom({ current: list }, [message('a'), message('b')]));
  expect(observed).toHaveLength(2);

  // The newest message's picture loads: the list is taller than when it was scrolled.
  height = 640;
  observed[1]!();
  expect(list.scrollTop).toBe(640);
});
