import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { ToastHost } from './ToastHost';
import { toast, useToastStore } from './useToastStore';

beforeEach(() => {
  vi.useFakeTimers();
  useToastStore.setState({ toasts: [] });
});

afterEach(() => {
  vi.useRealTimers();
});

const messages = () => useToastStore.getState().toasts.map((t) => t.message);

test('toasts stack in order and each leaves after its own timer', () => {
  act(() => {
    for (const n of [1, 2, 3, 4, 5]) toast.info(`t${n}`);
  });
  const ids = useToastStore.getState().toasts.map((t) => Number(t.id));
  expect(messages()).toEqual(['t1', 't2', 't3', 't4', 't5']);
  expect(ids).toEqual(ids.map((_, i) => (ids[0] ?? 0) + i));
  act(() => {
    useToastStore.getState().addToast('success', 'late', 6000);
  });
  act(() => {
    vi.advanceTimersByTime(4000);
  });
  expect(messages()).toEqual(['late']);
  act(() => {
    vi.advanceTimersByTime(2000);
  });
  expect(messages()).toEqual([]);
});

test('a toast closed by hand is not brought back by its timer and leaves the others alone', () => {
  render(<ToastHost />);
  let first = '';
  act(() => {
    first = useToastStore.getState().addToast('error', 'first');
    toast.warning('second');
  });
  act(() => screen.getAllByRole('button', { name: 'Close' })[0]?.click());
  expect(messages()).toEqual(['second']);
  act(() => useToastStore.getState().removeToast(first));
  act(() => {
    vi.advanceTimersByTime(4000);
  });
  expect(messages()).toEqual([]);
});

test('a duration of 0 keeps the toast until it is closed', () => {
  act(() => {
    useToastStore.getState().addToast('info', 'sticky', 0);
  });
  act(() => {
    vi.advanceTimersByTime(60_000);
  });
  expect(messages()).toEqual(['sticky']);
});
