import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { beforeEach, expect, test, vi } from 'vitest';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { useSubscriptionStore } from '../../shop/useSubscriptionStore';
import { SubscriptionCard } from './SubscriptionCard';

const END = '2030-03-04T10:00:00.000Z';

function show(cancel: () => Promise<void>) {
  const fetchSubscription = vi.fn(() => {
    useSubscriptionStore.setState({ loading: false });
    return Promise.resolve();
  });
  useSubscriptionStore.setState({
    plan: 'ORBELS',
    loading: false,
    cancelAtPeriodEnd: false,
    currentPeriodEnd: END,
    expiresAt: END,
    cancel,
    fetchSubscription,
  });
  render(
    <MemoryRouter>
      <SubscriptionCard />
    </MemoryRouter>,
  );
  return fetchSubscription;
}

beforeEach(() => {
  useSubscriptionStore.getState().reset();
  useToastStore.setState({ toasts: [] });
});

test('a cancel shows the end date in place of the button and is read back from the server', async () => {
  const cancel = vi.fn(() => {
    useSubscriptionStore.setState({ cancelAtPeriodEnd: true, status: 'cancelled' });
    return Promise.resolve();
  });
  const fetchSubscription = show(cancel);
  fireEvent.click(screen.getByRole('button', { name: 'Cancel Subscription' }));
  await screen.findByText('Ends on March 4, 2030');
  expect(screen.queryByRole('button', { name: 'Cancel Subscription' })).toBeNull();
  expect(cancel).toHaveBeenCalledTimes(1);
  // Once on opening, once after the cancel.
  expect(fetchSubscription).toHaveBeenCalledTimes(2);
  expect(useToastStore.getState().toasts).toEqual([]);
});

test('a failed cancel says so and leaves the button to try again', async () => {
  const cancel = vi.fn(() => Promise.reject(new Error('Cancel failed')));
  show(cancel);
  const button = screen.getByRole('button', { name: 'Cancel Subscription' });
  fireEvent.click(button);
  fireEvent.click(button);
  await waitFor(() =>
    expect(useToastStore.getState().toasts.map((t) => [t.type, t.message])).toEqual([
      ['error', 'The subscription could not be cancelled. Please try again.'],
    ]),
  );
  expect(cancel).toHaveBeenCalledTimes(1);
  await waitFor(() => expect(button.hasAttribute('disabled')).toBe(false));
  expect(screen.queryByText(/^Ends on/)).toBeNull();
});
