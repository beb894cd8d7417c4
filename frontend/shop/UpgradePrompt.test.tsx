import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { beforeEach, expect, test } from 'vitest';
import { UpgradePrompt } from './UpgradePrompt';
import { useSubscriptionStore } from './useSubscriptionStore';

function Where() {
  return <p data-testid="path">{useLocation().pathname}</p>;
}

async function showAt(path: string) {
  render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path="*" element={<Where />} />
      </Routes>
      <UpgradePrompt />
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

beforeEach(() => useSubscriptionStore.getState().reset());

test('shows the limit, the current value and the recommended plan’s', async () => {
  await showAt('/');
  const dialog = screen.getByRole('dialog', { name: 'Limit Reached' });
  expect(dialog.textContent).toContain('You need to upgrade your plan to use this feature.');
  expect(screen.getByRole('region', { name: 'maxOwnedServers' }).textContent).toBe(
    'maxOwnedServersCurrent Plan5ORBELS10',
  );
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
