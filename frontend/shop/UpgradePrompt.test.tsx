import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { useState } from 'react';
import { beforeEach, expect, test } from 'vitest';
import { Modal } from '../shell/ui/Modal';
import { ToastHost } from '../shell/feedback/ToastHost';
import { useToastStore } from '../shell/feedback/useToastStore';
import { UpgradePrompt } from './UpgradePrompt';
import { useSubscriptionStore } from './useSubscriptionStore';

function Where() {
  return <p data-testid="path">{useLocation().pathname}</p>;
}

async function showAt(path: string, withToasts = false) {
  render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path="*" element={<Where />} />
      </Routes>
      <UpgradePrompt />
      {withToasts && <ToastHost />}
    </MemoryRouter>,
  );
  act(() =>
    useSubscriptionStore.getState().showUpgrade({
      feature: 'maxOwnedServers',
      currentLimit: '5',
      upgradeLimit: '10',
      recommendedPlan: 'ORBELS',
    }),
  );
  await screen.findByRole('dialog', undefined, { timeout: 15_000 });
}

beforeEach(() => {
  useSubscriptionStore.getState().reset();
  useToastStore.setState({ toasts: [] });
});

test('shows the limit in the user’s language, the current value and the plan that lifts it', async () => {
  await showAt('/');
  const dialog = screen.getByRole('dialog', { name: 'Limit Reached' });
  expect(dialog.textContent).toContain('You need to upgrade your plan to use this feature.');
  expect(screen.getByRole('region', { name: 'Servers you own' }).textContent).toBe(
    'Servers you ownCurrent Plan5Orbels10',
  );
});

// The refusal, the user's plan, and what the box reads.
test.each([
  ['maxBoostsPerServer', '2', '5', 'ORBELS_PRO', 'Boosts per serverCurrent Plan2Orbels Ultra5'],
  ['maxBoostsPerServer', '', '', 'ORBELS', 'Boosts per serverCurrent Plan1Orbels Pro2'],
  ['maxMembers', '20', '50', 'ORBELS_ULTRA', 'Members per serverCurrent Plan20Orbels50'],
  ['maxUploadSizeMB', '20', '50', 'ORBELS', 'Largest uploadCurrent Plan20MBOrbels Pro50MB'],
  ['maxChannels', '100', '', 'ORBELS_ULTRA', 'Channels per serverCurrent Plan100'],
  ['profileBanner', '', '', 'ORBELS', 'Profile bannerCurrent PlanNot includedOrbels ProIncluded'],
  [
    'orbelsExclusive',
    '',
    '',
    'FREE',
    'Orbels exclusive itemsCurrent PlanNot includedOrbelsIncluded',
  ],
  ['Feature', '', '', 'FREE', 'This featureCurrent PlanOrbels'],
  ['somethingNew', '3', '9', 'ORBELS', 'This featureCurrent Plan3Orbels Pro9'],
] as const)('%s (%j → %j) on %s reads %j', async (feature, current, max, plan, text) => {
  useSubscriptionStore.setState({ plan });
  render(
    <MemoryRouter>
      <UpgradePrompt />
    </MemoryRouter>,
  );
  act(() =>
    useSubscriptionStore.getState().showUpgrade({
      feature,
      currentLimit: current,
      upgradeLimit: max,
      recommendedPlan: 'ORBELS',
    }),
  );
  await screen.findByRole('dialog', undefined, { timeout: 15_000 });
  expect(document.querySelector('.upgrade-prompt__box')?.textContent).toBe(text);
});

test('a click on the backdrop does nothing; "Close" hides it where the user is', async () => {
  await showAt('/channels');
  fireEvent.mouseDown(document.querySelector('.upgrade-prompt__backdrop')!);
  fireEvent.click(document.querySelector('.upgrade-prompt__backdrop')!);
  expect(screen.getByRole('dialog')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Close' }));
  expect(screen.queryByRole('dialog')).toBeNull();
  expect(screen.getByTestId('path').textContent).toBe('/channels');
  expect(useSubscriptionStore.getState().upgradeContext).toBeNull();
});

test('"View Plans" hides it and goes to the plans page', async () => {
  await showAt('/channels');
  fireEvent.click(screen.getByRole('button', { name: 'View Plans' }));
  expect(screen.queryByRole('dialog')).toBeNull();
  expect(screen.getByTestId('path').textContent).toBe('/orbels');
});

function Covering() {
  const [open, setOpen] = useState(true);
  return (
    <Modal open={open} onClose={() => setOpen(false)} title="Server Settings">
      settings
    </Modal>
  );
}

test.each([
  ['/channels', '/orbels', false],
  ['/orbels', '/orbels', true],
])(
  '"View Plans" from %s closes what lies over the page: at %s, still open %s',
  async (from, to, stays) => {
    render(
      <MemoryRouter initialEntries={[from]}>
        <Routes>
          <Route path="*" element={<Where />} />
        </Routes>
        <Covering />
        <UpgradePrompt />
      </MemoryRouter>,
    );
    act(() =>
      useSubscriptionStore.getState().showUpgrade({
        feature: 'maxBoostsPerServer',
        currentLimit: '0',
        upgradeLimit: '1',
        recommendedPlan: 'ORBELS',
      }),
    );
    await screen.findByRole('dialog', { name: 'Limit Reached' }, { timeout: 15_000 });
    fireEvent.click(screen.getByRole('button', { name: 'View Plans' }));
    expect(screen.queryByRole('dialog', { name: 'Limit Reached' })).toBeNull();
    expect(screen.queryByRole('dialog', { name: 'Server Settings' }) !== null).toBe(stays);
    expect(screen.getByTestId('path').textContent).toBe(to);
  },
);

test('its warning notice lies above its backdrop while it is open', async () => {
  const here = dirname(fileURLToPath(import.meta.url));
  const zIndexOf = (file: string, selector: string) => {
    const css = readFileSync(resolve(here, file), 'utf8');
    const start = css.indexOf(`${selector} {`);
    expect(start, selector).toBeGreaterThanOrEqual(0);
    return Number(/z-index:\s*(\d+)/.exec(css.slice(start, css.indexOf('}', start)))?.[1]);
  };
  const prompt = zIndexOf('upgradePrompt.css', '.upgrade-prompt__backdrop');
  const raised = zIndexOf('../shell/feedback/feedback.css', '.toast-host--raised');
  expect(raised).toBeGreaterThan(prompt);

  await showAt('/', true);
  const notice = screen.getByText('You need to upgrade your plan to use this feature.', {
    selector: '.toast__message',
  });
  expect(notice.closest('.toast-host')?.classList.contains('toast-host--raised')).toBe(true);
  fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Close' }));
  expect(document.querySelector('.toast-host')?.classList.contains('toast-host--raised')).toBe(
    false,
  );
});
