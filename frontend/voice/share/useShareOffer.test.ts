import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { SHARE_OFFER_MS, useShareOffer } from './useShareOffer';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const first: { id: string | null } = { id: 'TR_a' };

describe('the share offer', () => {
  test('goes after 15 s and comes back only for a new track', () => {
    const { result, rerender } = renderHook(({ id }: { id: string | null }) => useShareOffer(id), {
      initialProps: first,
    });
    expect(result.current.phase).toBe('offer');
    act(() => {
      vi.advanceTimersByTime(SHARE_OFFER_MS - 1);
    });
    expect(result.current.phase).toBe('offer');
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(result.current.phase).toBe('none');
    rerender({ id: 'TR_a' });
    expect(result.current.phase).toBe('none');
    rerender({ id: 'TR_b' });
    expect(result.current.phase).toBe('offer');
  });

  test('an accepted share stays open past 15 s; a dismissed one stays gone', () => {
    const { result, rerender } = renderHook(({ id }: { id: string | null }) => useShareOffer(id), {
      initialProps: first,
    });
    act(() => {
      result.current.accept();
    });
    act(() => {
      vi.advanceTimersByTime(SHARE_OFFER_MS * 2);
    });
    expect(result.current.phase).toBe('watching');
    act(() => {
      result.current.dismiss();
    });
    rerender({ id: 'TR_a' });
    expect(result.current.phase).toBe('none');
    rerender({ id: null });
    rerender({ id: 'TR_a' });
    expect(result.current.phase).toBe('offer');
  });
});
