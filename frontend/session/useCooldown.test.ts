import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useCooldown } from './useCooldown';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('useCooldown', () => {
  it('counts each start down in whole seconds from that start', () => {
    const { result } = renderHook(() => useCooldown());
    act(() => result.current.start(60));
    act(() => {
      vi.advanceTimersByTime(1600);
    });
    expect(result.current.seconds).toBe(59);
    // A new send 1.6 s in: its first second ends a full second later, not at the old tick.
    act(() => result.current.start(60));
    act(() => {
      vi.advanceTimersByTime(900);
    });
    expect(result.current.seconds).toBe(60);
    act(() => {
      vi.advanceTimersByTime(100);
    });
    expect(result.current.seconds).toBe(59);
    act(() => {
      vi.advanceTimersByTime(59_000);
    });
    expect(result.current.seconds).toBe(0);
    act(() => {
      vi.advanceTimersByTime(5_000);
    });
    expect(result.current.seconds).toBe(0);
  });
});
