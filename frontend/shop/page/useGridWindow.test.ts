import { describe, expect, test } from 'vitest';
import { gridWindow } from './useGridWindow';

describe('the grid window', () => {
  // Rows are 264 px apart; 4 columns fit 776 px.
  test.each([
    [
      'the top of a long grid',
      2000,
      { width: 776, height: 800, scrollTop: 0 },
      [4, 0, 24, 0, 130_416],
    ],
    [
      'scrolled into the middle',
      2000,
      { width: 776, height: 800, scrollTop: 26_400 },
      [4, 392, 424, 25_872, 104_016],
    ],
    ['a short grid is drawn whole', 5, { width: 776, height: 800, scrollTop: 0 }, [4, 0, 5, 0, 0]],
    [
      'a narrow view keeps one column',
      3,
      { width: 100, height: 300, scrollTop: 0 },
      [1, 0, 3, 0, 0],
    ],
    ['nothing to draw', 0, { width: 776, height: 800, scrollTop: 0 }, [4, 0, 0, 0, 0]],
  ])('%s', (_, count, viewport, expected) => {
    const view = gridWindow(count, viewport);
    expect([view.columns, view.start, view.end, view.padTop, view.padBottom]).toEqual(expected);
  });
});
