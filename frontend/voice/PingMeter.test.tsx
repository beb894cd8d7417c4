import { screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, expect, test } from 'vitest';
import { fakeApi } from '../session/testAdapter';
import { renderAt } from '../test/render';
import { pingBand, PingMeter } from './PingMeter';

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => server?.restore());

test.each([
  [null, 'none'],
  [12, 'good'],
  [49, 'good'],
  [50, 'fair'],
  [99, 'fair'],
  [100, 'slow'],
])('%s ms is %s', (ms, band) => {
  expect(pingBand(ms)).toBe(band);
});

test('measures only on a click; an unreachable API shows "--" in the muted colour', async () => {
  server = fakeApi(() => 'network');
  renderAt(<PingMeter />);
  const button = screen.getByRole('button', { name: 'ping' });
  await userEvent.hover(button);
  expect(await screen.findByText('Tıkla ve ölç')).toBeTruthy();
  expect(server.seen).toHaveLength(0);
  await userEvent.click(button);
  await waitFor(() => expect(button.textContent).toBe('--'));
  expect(button.className).toContain('ping-meter--none');
  expect(server.paths()).toEqual(['GET /health']);
});
