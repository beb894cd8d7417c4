import { act, render, renderHook, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, test } from 'vitest';
import { useAppGuards } from '../guards/useAppGuards';
import { DialogHost } from './DialogHost';
import { showAlert, showConfirm, showPrompt, useDialogStore } from './useDialogStore';

beforeEach(() => {
  useDialogStore.setState({ dialog: null });
});

function backdrop(): HTMLElement {
  const element = document.querySelector<HTMLElement>('.dialog-backdrop');
  if (!element) throw new Error('no dialog open');
  return element;
}

describe('answers', () => {
  test.each([
    ['alert', () => showAlert('T', 'M'), undefined],
    ['confirm', () => showConfirm('T', 'M'), false],
    ['prompt', () => showPrompt('T', 'M', 'x'), null],
  ] as const)(
    'a backdrop click settles a %s with its negative answer and closes it',
    async (_type, open, expected) => {
      const user = userEvent.setup();
      render(<DialogHost />);
      let answer!: Promise<unknown>;
      act(() => {
        answer = open();
      });
      await user.click(backdrop());
      await expect(answer).resolves.toBe(expected);
      expect(screen.queryByRole('dialog')).toBeNull();
      expect(screen.queryByRole('alertdialog')).toBeNull();
    },
  );

  test.each([
    ['Evet', true],
    ['Hayır', false],
  ])('confirm answers %s with %s', async (button, expected) => {
    const user = userEvent.setup();
    render(<DialogHost />);
    let answer!: Promise<boolean>;
    act(() => {
      answer = showConfirm('Sil', 'Emin misin?');
    });
    expect(document.activeElement?.textContent).toBe('Evet');
    await user.click(screen.getByRole('button', { name: button }));
    await expect(answer).resolves.toBe(expected);
  });

  test('a prompt emptied and answered with Enter yields the empty text', async () => {
    const user = userEvent.setup();
    render(<DialogHost />);
    let answer!: Promise<string | null>;
    act(() => {
      answer = showPrompt('Ad', 'Yeni ad', 'eski');
    });
    const field = screen.getByRole('textbox');
    expect(document.activeElement).toBe(field);
    await user.clear(field);
    await user.keyboard('{Enter}');
    await expect(answer).resolves.toBe('');
  });

  test.each([
    ['alert', () => showAlert('T', 'M'), undefined],
    ['confirm', () => showConfirm('T', 'M'), false],
    ['prompt', () => showPrompt('T', 'M'), null],
  ] as const)('Escape settles a %s', async (_type, open, expected) => {
    const user = userEvent.setup();
    render(<DialogHost />);
    let answer!: Promise<unknown>;
    act(() => {
      answer = open();
    });
    await user.keyboard('{Escape}');
    await expect(answer).resolves.toBe(expected);
  });

  test('a second dialog settles the first with its negative answer and takes its place', async () => {
    render(<DialogHost />);
    let first!: Promise<boolean>;
    act(() => {
      first = showConfirm('Bir', 'first');
      void showAlert('İki', 'second');
    });
    await expect(first).resolves.toBe(false);
    expect(screen.getByRole('alertdialog', { name: 'İki' })).toBeTruthy();
  });
});

describe("the page's own dialogs", () => {
  test('confirm opens "Onay" and returns the pending answer; unmount restores the original', async () => {
    const user = userEvent.setup();
    // eslint-disable-next-line no-restricted-properties, @typescript-eslint/unbound-method -- kept only to compare
    const original = window.confirm;
    render(<DialogHost />);
    const guards = renderHook(() => useAppGuards());
    let answer!: unknown;
    act(() => {
      // eslint-disable-next-line no-restricted-properties -- the replacement itself is under test
      answer = window.confirm('Kanal silinsin mi?');
    });
    expect(answer).toBeInstanceOf(Promise);
    expect(screen.getByRole('dialog', { name: 'Onay' }).textContent).toContain(
      'Kanal silinsin mi?',
    );
    await user.click(backdrop());
    await expect(answer).resolves.toBe(false);
    guards.unmount();
    // eslint-disable-next-line no-restricted-properties, @typescript-eslint/unbound-method -- the page's own function is back
    expect(window.confirm).toBe(original);
  });

  test('alert returns at once and shows "Bilgi"; prompt shows "Giriş" with its default', async () => {
    const user = userEvent.setup();
    render(<DialogHost />);
    renderHook(() => useAppGuards());
    let result: unknown = 'pending';
    act(() => {
      // eslint-disable-next-line no-restricted-properties -- the replacement itself is under test
      result = window.alert();
    });
    expect(result).toBeUndefined();
    expect(screen.getByRole('alertdialog', { name: 'Bilgi' })).toBeTruthy();
    await user.keyboard('{Enter}');
    let typed!: unknown;
    act(() => {
      // eslint-disable-next-line no-restricted-properties -- the replacement itself is under test
      typed = window.prompt('Ad?', 'Ada');
    });
    expect(screen.getByRole('dialog', { name: 'Giriş' })).toBeTruthy();
    await user.click(screen.getByRole('button', { name: 'Tamam' }));
    await expect(typed).resolves.toBe('Ada');
  });
});
