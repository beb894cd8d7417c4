import { beforeEach, describe, expect, test, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';

async function loadHost() {
  vi.resetModules();
  return import('./host');
}

beforeEach(() => {
  delete window.__BRIVAN_IPC__;
});

describe('in a plain browser', () => {
  test('no host call is made and calls reject', async () => {
    const host = await loadHost();
    expect(host.isHostRuntime).toBe(false);
    await expect(host.invokeHost('get_platform')).rejects.toBeInstanceOf(host.HostUnavailableError);
    expect(host.listenHost('tray-click', () => {})).toBeTypeOf('function');
  });
});

describe('inside the host', () => {
  test('commands go by name with their camelCase arguments', async () => {
    const fake = installFakeHost({ get_platform: () => 'windows' });
    const host = await loadHost();
    expect(host.isHostRuntime).toBe(true);
    expect(await host.invokeHost('get_platform')).toBe('windows');
    await host.hostWindow.setSize({ width: 580, height: 480 });
    await host.hostWindow.setMode('medium');
    expect(fake.calls).toEqual([
      { cmd: 'get_platform', args: undefined },
      { cmd: 'plugin:window|set_size', args: { width: 580, height: 480 } },
      { cmd: 'set_window_mode', args: { mode: 'medium' } },
    ]);
  });

  test("a host rejection carries the host's error text", async () => {
    installFakeHost({
      'plugin:window|hide': () => {
        throw new Error('Command plugin:window|hide not allowed by ACL');
      },
    });
    const host = await loadHost();
    await expect(host.hostWindow.hide()).rejects.toThrow(
      'Command plugin:window|hide not allowed by ACL',
    );
  });

  test('the sign-out shrink runs its steps in order and stops at a failed one', async () => {
    const fake = installFakeHost({
      'plugin:window|set_size': () => {
        throw new Error('no window');
      },
    });
    const host = await loadHost();
    await expect(host.shrinkToSignInWindow()).rejects.toThrow('no window');
    expect(fake.calls).toEqual([
      { cmd: 'plugin:window|set_decorations', args: { value: false } },
      { cmd: 'plugin:window|set_resizable', args: { value: false } },
      { cmd: 'plugin:window|set_min_size', args: { width: 580, height: 480 } },
      { cmd: 'plugin:window|set_size', args: { width: 580, height: 480 } },
    ]);
  });

  test('host events reach their listener until it unsubscribes', async () => {
    const fake = installFakeHost();
    const host = await loadHost();
    const seen: unknown[] = [];
    const stop = host.listenHost('deep-link-received', (p) => seen.push(p));
    fake.emit('deep-link-received', 'brivan://invite/abc');
    stop();
    fake.emit('deep-link-received', 'brivan://invite/def');
    expect(seen).toEqual(['brivan://invite/abc']);
  });
});
