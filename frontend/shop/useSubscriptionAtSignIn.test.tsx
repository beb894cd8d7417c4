import { act, renderHook } from '@testing-library/react';
import { beforeEach, expect, test, vi } from 'vitest';
import { me } from '../session/sessionFixtures';
import { useAuthStore } from '../session/useAuthStore';
import { useSubscriptionAtSignIn } from './useSubscriptionAtSignIn';
import { useSubscriptionStore } from './useSubscriptionStore';

const fetchSubscription = vi.fn(() => Promise.resolve());

beforeEach(() => {
  fetchSubscription.mockClear();
  useSubscriptionStore.setState({ fetchSubscription });
  useAuthStore.setState({ isAuthenticated: false, user: null });
});

test('each account that signs in has its plan read once the splash is gone, with no host', () => {
  expect(window.__BRIVAN_IPC__).toBeUndefined();
  act(() => useAuthStore.setState({ isAuthenticated: true, user: me }));
  const view = renderHook(({ splash }) => useSubscriptionAtSignIn(splash), {
    initialProps: { splash: true },
  });
  expect(fetchSubscription).not.toHaveBeenCalled();
  view.rerender({ splash: false });
  expect(fetchSubscription).toHaveBeenCalledTimes(1);

  // A fresh copy of the same user (a refreshed record) reads nothing again.
  act(() => useAuthStore.setState({ user: { ...me } }));
  act(() => useAuthStore.setState({ isAuthenticated: false, user: null }));
  expect(fetchSubscription).toHaveBeenCalledTimes(1);
  act(() => useAuthStore.setState({ isAuthenticated: true, user: { ...me, id: 'u-next' } }));
  expect(fetchSubscription).toHaveBeenCalledTimes(2);
});

test('a stored token not yet confirmed by a user record reads nothing', () => {
  act(() => useAuthStore.setState({ isAuthenticated: true, user: null }));
  renderHook(() => useSubscriptionAtSignIn(false));
  expect(fetchSubscription).not.toHaveBeenCalled();
});
