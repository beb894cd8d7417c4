import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';

/** Imports the panels after the bridge (or none) is in place, as the page loads them. */
async function load() {
  vi.resetModules();
  const [{ PlatformSettings }, { AppearanceSettings }, { useToastStore }] = await Promise.all([
    import('../panels/PlatformSettings'),
    import('../panels/AppearanceSettings'),
    import('../../shell/feedback/useToastStore'),
  ]);
  return { PlatformSettings, AppearanceSettings, useToastStore };
}

const noop = { onSelectTab: () => {}, onLeave: () => {} };

describe('start at login', () => {
  let stored: boolean;
  let failWrite: boolean;
  beforeEach(() => {
    stored = true;
    failWrite = false;
  });

  const host = () =>
    installFakeHost({
      get_autostart: () => stored,
      set_autostart: (args) => {
        if (failWrite) throw new Error('cannot write the autostart entry');
        stored = (args as { enabled: boolean }).enabled;
        return null;
      },
    });

  test('shows what the host answers at mount and writes a click', async () => {
    const fake = host();
    const { PlatformSettings } = await load();
    const user = userEvent.setup();
    render(<PlatformSettings />);
    const toggle = screen.getByRole('switch', { name: /Start automatically/ });
    await vi.waitFor(() => expect(toggle.getAttribute('aria-checked')).toBe('true'));
    await user.click(toggle);
    await vi.waitFor(() => expect(toggle.getAttribute('aria-checked')).toBe('false'));
    expect(fake.calls).toEqual([
      { cmd: 'get_autostart', args: undefined },
      { cmd: 'set_autostart', args: { enabled: false } },
    ]);
    expect(stored).toBe(false);
  });

  test('a refused write keeps the old value and says so', async () => {
    stored = false;
    failWrite = true;
    host();
    const { AppearanceSettings, useToastStore } = await load();
    const user = userEvent.setup();
    render(<AppearanceSettings {...noop} />);
    const toggle = screen.getByRole('switch', { name: /Start automatically/ });
    await user.click(toggle);
    await vi.waitFor(() =>
      expect(useToastStore.getState().toasts).toMatchObject([
        { type: 'error', message: 'Could not set autostart' },
      ]),
    );
    expect(toggle.getAttribute('aria-checked')).toBe('false');
    expect((toggle as HTMLButtonElement).disabled).toBe(false);
  });

  test('the switch is disabled while a write runs', async () => {
    let finish: () => void = () => {};
    installFakeHost({
      get_autostart: () => false,
      set_autostart: () => new Promise<null>((resolve) => (finish = () => resolve(null))),
    });
    const { PlatformSettings } = await load();
    const user = userEvent.setup();
    render(<PlatformSettings />);
    const toggle = screen.getByRole('switch', { name: /Start automatically/ });
    await user.click(toggle);
    expect((toggle as HTMLButtonElement).disabled).toBe(true);
    finish();
    await vi.waitFor(() => expect(toggle.getAttribute('aria-checked')).toBe('true'));
    expect((toggle as HTMLButtonElement).disabled).toBe(false);
  });

  test('in a plain browser there is no switch and no call', async () => {
    const { PlatformSettings, AppearanceSettings } = await load();
    render(
      <>
        <PlatformSettings />
        <AppearanceSettings {...noop} />
      </>,
    );
    expect(screen.getByText('Platform settings are available in the desktop app.')).toBeTruthy();
    expect(screen.queryByRole('switch', { name: /Start automatically/ })).toBeNull();
    expect(screen.queryByText('System')).toBeNull();
    expect(window.__BRIVAN_IPC__).toBeUndefined();
  });
});
