import { afterEach, expect, test, vi } from 'vitest';
import { installFakeHost } from '../test/fakeHost';

async function load() {
  vi.resetModules();
  return (await import('./desktopNotification')).showDesktopNotification;
}

afterEach(() => vi.unstubAllGlobals());

test.each([
  ['granted', true, undefined, ['is_permission_granted', 'notify']],
  [
    'granted on request',
    false,
    'granted',
    ['is_permission_granted', 'request_permission', 'notify'],
  ],
  ['refused', false, 'denied', ['is_permission_granted', 'request_permission']],
])('in the host: %s', async (_, granted, answer, commands) => {
  const host = installFakeHost({
    'plugin:notification|is_permission_granted': () => granted,
    'plugin:notification|request_permission': () => answer,
  });
  await (
    await load()
  )('Lounge — #general', 'Mira: hi');
  expect(host.commands()).toEqual(commands.map((c) => `plugin:notification|${c}`));
  if (commands.includes('notify')) {
    expect(host.calls.at(-1)?.args).toEqual({
      options: { title: 'Lounge — #general', body: 'Mira: hi' },
    });
  }
});

test('a host failure is swallowed', async () => {
  installFakeHost({
    'plugin:notification|is_permission_granted': () => {
      throw new Error('no service');
    },
  });
  await expect((await load())('t', 'b')).resolves.toBeUndefined();
});

test.each([
  ['granted', 1],
  ['default', 0],
  ['denied', 0],
])('in a plain browser with permission %s, never asking', async (permission, shown) => {
  const made: unknown[] = [];
  const requestPermission = vi.fn();
  vi.stubGlobal(
    'Notification',
    Object.assign(
      function (this: unknown, title: string, options: unknown) {
        made.push([title, options]);
      },
      { permission, requestPermission },
    ),
  );
  await (
    await load()
  )('mira', 'hey');
  expect(made).toHaveLength(shown);
  if (shown) expect(made[0]).toEqual(['mira', { body: 'hey' }]);
  expect(requestPermission).not.toHaveBeenCalled();
});
