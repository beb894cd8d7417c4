import { describe, expect, it, vi } from 'vitest';
import { registerUserStore, resetUserStores } from './resetRegistry';

describe('the user-store reset registry', () => {
  it('resets every joined store, even when one of them fails', () => {
    const first = vi.fn();
    const broken = vi.fn(() => {
      throw new Error('broken');
    });
    const last = vi.fn();
    const leave = [first, broken, last].map((reset) => registerUserStore(reset));

    expect(() => resetUserStores()).toThrow(AggregateError);
    expect([first, broken, last].map((r) => r.mock.calls.length)).toEqual([1, 1, 1]);

    leave.forEach((l) => l());
    resetUserStores();
    expect(first).toHaveBeenCalledTimes(1);
  });
});
