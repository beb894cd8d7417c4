import { afterEach, expect, test, vi } from 'vitest';
import { checkMicPermission } from './checkMicPermission';

const stop = vi.fn();
function media(getUserMedia: () => Promise<unknown>, query?: () => Promise<{ state: string }>) {
  vi.stubGlobal('navigator', {
    mediaDevices: { getUserMedia },
    ...(query ? { permissions: { query } } : {}),
  });
}
afterEach(() => {
  vi.unstubAllGlobals();
  stop.mockReset();
});

test.each(['granted', 'denied', 'prompt'])('the permission query answers %s', async (state) => {
  const capture = vi.fn();
  media(capture, () => Promise.resolve({ state }));
  expect(await checkMicPermission()).toBe(state);
  expect(capture).not.toHaveBeenCalled();
});

test.each([
  ['a capture that works', () => Promise.resolve({ getTracks: () => [{ stop }] }), 'granted'],
  ['NotAllowedError', () => Promise.reject(new DOMException('no', 'NotAllowedError')), 'denied'],
  [
    'PermissionDeniedError',
    () => Promise.reject(new DOMException('no', 'PermissionDeniedError')),
    'denied',
  ],
  ['no device', () => Promise.reject(new DOMException('none', 'NotFoundError')), 'prompt'],
])('without the query, %s answers %s', async (_name, capture, expected) => {
  media(capture);
  expect(await checkMicPermission()).toBe(expected);
  if (expected === 'granted') expect(stop).toHaveBeenCalledTimes(1);
});

test('a failing query falls back to the capture', async () => {
  media(
    () => Promise.reject(new DOMException('no', 'NotAllowedError')),
    () => Promise.reject(new TypeError('unknown permission')),
  );
  expect(await checkMicPermission()).toBe('denied');
});
