import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { useSubscriptionStore } from '../../shop/useSubscriptionStore';
import { NotificationSettings } from './NotificationSettings';
import { OrbelsPlanSettings } from './OrbelsPlanSettings';
import { SubscriptionsSettings } from './SubscriptionsSettings';

const loadOwnedThemes = vi.hoisted(() => vi.fn());
vi.mock('../appearance/ownedThemes', () => ({ loadOwnedThemes }));
const shop = vi.hoisted(() => ({
  equipItem: vi.fn((_type: string, _id: string) => Promise.resolve()),
  unequipItem: vi.fn((_type: string) => Promise.resolve()),
}));
vi.mock('../../shop/shopService', () => ({ shopService: shop }));

const { AppearanceSettings } = await import('./AppearanceSettings');

describe('plan panels', () => {
  test.each([
    ['FREE', 'FREE', 'No active subscriptions.'],
    ['ORBELS_PRO', 'ORBELS_PRO', 'Orbels — ORBELS_PRO'],
  ] as const)('with the plan %s', (plan, shown, subscriptions) => {
    useSubscriptionStore.setState({ plan });
    const onLeave = vi.fn();
    render(
      <>
        <OrbelsPlanSettings onSelectTab={() => {}} onLeave={onLeave} />
        <SubscriptionsSettings />
      </>,
    );
    expect(screen.getByText(shown)).toBeTruthy();
    expect(screen.getByText(subscriptions)).toBeTruthy();
    expect(screen.queryByText('Auto-renews monthly') !== null).toBe(plan !== 'FREE');
    screen.getByRole('button', { name: 'View Plans' }).click();
    expect(onLeave).toHaveBeenCalledWith('/shop');
  });

  test.each([
    ['with its end date', '2031-05-01T12:00:00.000Z', 'Ends on May 1, 2031'],
    ['without one', null, 'Ends at the end of the paid period'],
  ] as const)('a cancelled plan says when it ends, %s, and not that it renews', (_n, end, text) => {
    useSubscriptionStore.setState({
      plan: 'ORBELS',
      cancelAtPeriodEnd: true,
      currentPeriodEnd: end,
    });
    render(<SubscriptionsSettings />);
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.queryByText('Auto-renews monthly')).toBeNull();
  });
});

describe('NotificationSettings', () => {
  test('the volume slider leaves with the sounds and returns with its stored value', async () => {
    const user = userEvent.setup();
    useSettingsStore.setState({ soundEnabled: true, notificationVolume: 35 });
    render(<NotificationSettings />);
    expect(screen.getByText('35%')).toBeTruthy();
    await user.click(screen.getByRole('switch', { name: 'Sound Effects' }));
    expect(screen.queryByRole('slider')).toBeNull();
    await user.click(screen.getByRole('switch', { name: 'Sound Effects' }));
    expect(screen.getByRole<HTMLInputElement>('slider').value).toBe('35');
    expect(JSON.parse(localStorage.getItem('brivan_settings') ?? '{}')).toMatchObject({
      soundEnabled: true,
    });
  });
});

describe('AppearanceSettings', () => {
  const noop = { onSelectTab: () => {}, onLeave: vi.fn() };
  beforeEach(() => {
    useSettingsStore.getState().clearActiveTheme();
    loadOwnedThemes.mockReset();
  });

  test('palette and accent choices are stored and put on the page', async () => {
    loadOwnedThemes.mockResolvedValue([]);
    const user = userEvent.setup();
    render(<AppearanceSettings {...noop} />);
    await user.click(screen.getByRole('button', { name: /Ocean/ }));
    await user.click(screen.getByRole('button', { name: 'green' }));
    await user.click(screen.getByRole('button', { name: 'Midnight' }));
    expect(document.documentElement.dataset).toMatchObject({
      palette: 'ocean',
      accent: 'green',
      theme: 'midnight',
    });
    expect(JSON.parse(localStorage.getItem('brivan_settings') ?? '{}')).toMatchObject({
      colorPalette: 'ocean',
      accentColor: 'green',
      theme: 'midnight',
    });
    expect(screen.getByRole('button', { name: /Ocean/ }).getAttribute('aria-pressed')).toBe('true');
  });

  test('an owned theme is worn on the account and applies; the default takes it off; one without colours does nothing', async () => {
    shop.equipItem.mockClear();
    shop.unequipItem.mockClear();
    loadOwnedThemes.mockResolvedValue([
      { id: 'theme-1', name: 'Crimson', colors: { bgPrimary: '#120000', accent: '#e30a17' } },
      { id: 'theme-2', name: 'Plain', colors: undefined },
    ]);
    const user = userEvent.setup();
    render(<AppearanceSettings {...noop} />);
    const grid = (await screen.findByRole('button', { name: /Crimson/ })).parentElement!;
    await user.click(within(grid).getByRole('button', { name: /Crimson/ }));
    await waitFor(() => expect(useSettingsStore.getState().activeThemeId).toBe('theme-1'));
    expect(shop.equipItem).toHaveBeenCalledWith('THEME', 'theme-1');
    expect(document.documentElement.style.getPropertyValue('--accent-primary')).toBe('#e30a17');

    await user.click(within(grid).getByRole('button', { name: /Plain/ }));
    expect(shop.equipItem).toHaveBeenCalledTimes(1);
    expect(useSettingsStore.getState().activeThemeId).toBe('theme-1');

    await waitFor(() =>
      expect(
        within(grid)
          .getByRole('button', { name: /Default/ })
          .hasAttribute('disabled'),
      ).toBe(false),
    );
    await user.click(within(grid).getByRole('button', { name: /Default/ }));
    await waitFor(() => expect(useSettingsStore.getState().activeThemeId).toBeNull());
    expect(shop.unequipItem).toHaveBeenCalledWith('THEME');
    expect(document.documentElement.style.getPropertyValue('--accent-primary')).toBe('');
  });

  test('a theme the account could not wear stays off', async () => {
    shop.equipItem.mockRejectedValueOnce(new Error('offline'));
    loadOwnedThemes.mockResolvedValue([
      { id: 'theme-1', name: 'Crimson', colors: { accent: '#e30a17' } },
    ]);
    const user = userEvent.setup();
    render(<AppearanceSettings {...noop} />);
    await user.click(await screen.findByRole('button', { name: /Crimson/ }));
    await waitFor(() =>
      expect(screen.getByRole('button', { name: /Crimson/ }).hasAttribute('disabled')).toBe(false),
    );
    expect(useSettingsStore.getState().activeThemeId).toBeNull();
  });

  test('without owned themes, or when the inventory fails, the shop link box shows', async () => {
    loadOwnedThemes.mockRejectedValue(new Error('offline'));
    const user = userEvent.setup();
    render(<AppearanceSettings {...noop} />);
    await user.click(await screen.findByRole('button', { name: 'Get more themes from Shop' }));
    expect(noop.onLeave).toHaveBeenCalledWith('/shop');
  });
});
