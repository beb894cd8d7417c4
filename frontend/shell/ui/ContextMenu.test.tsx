import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, test, vi } from 'vitest';
import { ContextMenu } from './ContextMenu';
import { clampMenuPosition, visibleMenuItems, type MenuItem } from './contextMenuItems';

const labels = (items: MenuItem[]) =>
  items.map((i) => (typeof i.label !== 'string' ? '—' : `${i.separator ? '—' : ''}${i.label}`));

describe('visible items', () => {
  test.each([
    ['hidden items go', [{ label: 'a' }, { label: 'b', hidden: true }], ['a']],
    ['a leading line goes', [{ separator: true }, { label: 'a' }], ['a']],
    [
      'a line after a line goes',
      [{ label: 'a' }, { separator: true }, { separator: true }, { label: 'b' }],
      ['a', '—', 'b'],
    ],
    ['a line above the first item goes, the item stays', [{ label: 'a', separator: true }], ['a']],
    [
      'a line above an item keeps it',
      [{ label: 'a' }, { label: 'b', separator: true }],
      ['a', '—b'],
    ],
    [
      'a line that would end the menu goes',
      [{ label: 'a' }, { separator: true }, { label: 'kick', hidden: true }],
      ['a'],
    ],
    [
      'a line after a hidden item collapses',
      [{ separator: true, label: 'x', hidden: true }, { separator: true }, { label: 'a' }],
      ['a'],
    ],
  ] as [string, MenuItem[], string[]][])('%s', (_name, items, expected) => {
    expect(labels(visibleMenuItems(items))).toEqual(expected);
  });
});

test.each([
  ['fits', 100, 100, 180, 120, { x: 100, y: 100 }],
  ['opened 10 px from the right edge', 990, 100, 180, 120, { x: 1000 - 4 - 180, y: 100 }],
  ['opened near the bottom', 100, 790, 180, 120, { x: 100, y: 800 - 4 - 120 }],
  ['larger than the window', 5, 5, 2000, 2000, { x: 0, y: 0 }],
])('a menu that %s is kept inside a 1000 × 800 window', (_name, x, y, width, height, expected) => {
  expect(clampMenuPosition(x, y, width, height, { width: 1000, height: 800 })).toEqual(expected);
});

describe('ContextMenu', () => {
  test.each([
    ['all hidden', [{ label: 'a', hidden: true }]],
    ['only lines', [{ separator: true }, { separator: true }]],
  ] as [string, MenuItem[]][])('a menu with %s does not open', (_name, items) => {
    render(<ContextMenu x={0} y={0} items={items} onClose={() => {}} />);
    expect(screen.queryByRole('menu')).toBeNull();
  });

  test('choosing runs the item and closes, unless disabled or kept open', async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    const run = vi.fn();
    render(
      <ContextMenu
        x={10}
        y={10}
        onClose={onClose}
        items={[
          { label: 'Disabled', onClick: run, disabled: true },
          { label: 'Stay', onClick: run, keepOpen: true },
          { label: 'Go', onClick: run },
        ]}
      />,
    );
    await user.click(screen.getByRole('menuitem', { name: 'Disabled' }));
    expect([run.mock.calls.length, onClose.mock.calls.length]).toEqual([0, 0]);
    await user.click(screen.getByRole('menuitem', { name: 'Stay' }));
    expect([run.mock.calls.length, onClose.mock.calls.length]).toEqual([1, 0]);
    screen.getByRole('menuitem', { name: 'Go' }).focus();
    await user.keyboard('{Enter}');
    expect([run.mock.calls.length, onClose.mock.calls.length]).toEqual([2, 1]);
  });

  test('Escape and a press outside close it; the browser menu is suppressed while open', async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(
      <>
        <input aria-label="outside" />
        <ContextMenu x={0} y={0} items={[{ label: 'a' }]} onClose={onClose} />
      </>,
    );
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    screen.getByLabelText('outside').dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
    await user.keyboard('{Escape}');
    await user.click(screen.getByLabelText('outside'));
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  test('a submenu opens on hover and shows its marker', async () => {
    const user = userEvent.setup();
    render(
      <ContextMenu
        x={0}
        y={0}
        onClose={() => {}}
        items={[{ label: 'Move', submenu: [{ label: 'Up' }, { label: 'Down' }] }]}
      />,
    );
    expect(screen.getByRole('menuitem', { name: /Move/ }).textContent).toContain('›');
    await user.hover(screen.getByRole('menuitem', { name: /Move/ }));
    expect(screen.getByRole('menuitem', { name: 'Up' })).toBeTruthy();
  });
});
