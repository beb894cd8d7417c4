import { act, renderHook } from '@testing-library/react';
import type { MouseEvent as ReactMouseEvent } from 'react';
import { expect, test, vi } from 'vitest';
import { useCardResize } from './useCardResize';

/** A handle inside a card of a grid, and a press on it as the handle's listener gets it. */
function pressOnHandle(x: number, y: number) {
  const grid = document.createElement('div');
  grid.className = 'dashboard-grid';
  const card = document.createElement('div');
  card.className = 'grid-card';
  const handle = document.createElement('span');
  card.append(handle);
  grid.append(card);
  document.body.append(grid);
  card.getBoundingClientRect = () => ({ width: 300, height: 176 }) as DOMRect;
  grid.getBoundingClientRect = () => ({ width: 1000 }) as DOMRect;
  return {
    currentTarget: handle,
    clientX: x,
    clientY: y,
    preventDefault: () => {},
    stopPropagation: () => {},
  } as unknown as ReactMouseEvent<HTMLElement>;
}

const mouse = (type: string, x: number, y: number) =>
  act(() => void window.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y })));

test('a click on a handle writes nothing; a drag writes the new span and height', () => {
  const onDone = vi.fn();
  const { result } = renderHook(() => useCardResize({ colSpan: 3, rowSpan: 2 }, onDone));
  act(() => result.current.start('bottom', pressOnHandle(10, 10)));
  mouse('mouseup', 10, 10);
  expect(onDone).not.toHaveBeenCalled();

  act(() => result.current.start('bottom', pressOnHandle(10, 10)));
  mouse('mousemove', 10, 106);
  mouse('mouseup', 10, 106);
  expect(onDone).toHaveBeenCalledWith(3, 240);
});
