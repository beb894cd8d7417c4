import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { MemoryRouter } from 'react-router-dom';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { NotificationBell } from '../layout/NotificationBell';
import { useNotificationStore } from '../../realtime/useNotificationStore';
import { SettingsScreen } from '../../servers/settings/SettingsScreen';
import { UpgradePrompt } from '../../shop/UpgradePrompt';
import { useSubscriptionStore } from '../../shop/useSubscriptionStore';
import { Modal } from './Modal';

const escape = () => fireEvent.keyDown(window, { key: 'Escape' });
const refusal = { feature: 'maxOwnedServers', currentLimit: '5', upgradeLimit: '10' };

beforeEach(() => {
  useSubscriptionStore.getState().reset();
  useNotificationStore.getState().reset();
});

describe('one Escape, one layer', () => {
  test.each([
    ['a modal window', (close: () => void) => <Modal open title="Checkout" onClose={close} />],
    [
      'the server settings',
      (close: () => void) => (
        <SettingsScreen label="Server Settings" onClose={close} sidebar={null} title="Overview">
          <p>Overview</p>
        </SettingsScreen>
      ),
    ],
  ])('the upgrade prompt over %s takes Escape and keeps the dialog', async (_name, dialog) => {
    const close = vi.fn();
    render(<MemoryRouter>{dialog(close)}</MemoryRouter>);
    render(
      <MemoryRouter>
        <UpgradePrompt />
      </MemoryRouter>,
    );
    act(() =>
      useSubscriptionStore.getState().showUpgrade({ ...refusal, recommendedPlan: 'ORBELS' }),
    );
    const prompt = await screen.findByRole('dialog', { name: 'Limit Reached' });

    escape();
    escape();
    expect(close).not.toHaveBeenCalled();
    expect(prompt.isConnected).toBe(true);

    // Only its own buttons close the prompt; the next Escape goes to the dialog beneath.
    fireEvent.click(within(prompt).getByRole('button', { name: 'Close' }));
    expect(screen.queryByRole('dialog', { name: 'Limit Reached' })).toBeNull();
    escape();
    expect(close).toHaveBeenCalledTimes(1);
  });

  test('Escape closes the top of two stacked windows only', () => {
    const lower = vi.fn();
    const upper = vi.fn();
    render(<Modal open title="Lower" onClose={lower} />);
    render(<Modal open title="Upper" onClose={upper} />);
    escape();
    expect([upper.mock.calls.length, lower.mock.calls.length]).toEqual([1, 0]);
  });

  test('the notifications popup closes on Escape, and the window beneath stays', () => {
    const close = vi.fn();
    render(<Modal open title="Settings" onClose={close} />);
    render(
      <MemoryRouter>
        <NotificationBell />
      </MemoryRouter>,
    );
    act(() => useNotificationStore.getState().togglePopup());
    escape();
    expect(useNotificationStore.getState().isOpen).toBe(false);
    expect(close).not.toHaveBeenCalled();
  });
});

// The stacking order of the overlays: modal windows 50, toasts 100, and no full-window
// overlay over the title bar.
describe('overlay stacking', () => {
  const frontend = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
  const rule = (file: string, selector: string): string => {
    const css = `\n${readFileSync(resolve(frontend, file), 'utf8')}`;
    const start = css.indexOf(`\n${selector} {`);
    expect(start, `${selector} in ${file}`).toBeGreaterThanOrEqual(0);
    return css.slice(start, css.indexOf('}', start));
  };
  const zIndex = (block: string) => Number(/z-index:\s*(\d+)/.exec(block)?.[1]);
  const toasts = zIndex(rule('shell/feedback/feedback.css', '.toast-host'));

  test.each([
    ['shell/ui/ui.css', '.modal-backdrop'],
    ['profile/views/profileViews.css', '.profile-modal__backdrop'],
    ['profile/editor/profileEditor.css', '.decoration-picker__backdrop'],
    ['settings/settings.css', '.settings-overlay'],
    ['servers/settings/settings.css', '.settings-screen'],
    ['settings/report/report.css', '.report-backdrop'],
  ])('%s %s lies under the toasts and below the title bar', (file, selector) => {
    const block = rule(file, selector);
    expect(toasts).toBe(100);
    expect(zIndex(block)).toBe(50);
    expect(block).toContain('inset: var(--title-bar-height) 0 0;');
  });
});
