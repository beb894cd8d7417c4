import { screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { fakeApi, type FakeOutcome } from '../../session/testAdapter';
import { useAuthStore } from '../../session/useAuthStore';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { renderAt } from '../../test/render';
import { DataDownload } from './DataDownload';

let restore: (() => void) | undefined;
const clicked: { href: string; download: string }[] = [];
const revoked: string[] = [];
beforeEach(() => {
  clicked.length = 0;
  revoked.length = 0;
  useToastStore.setState({ toasts: [] });
  URL.createObjectURL = vi.fn(() => 'blob:http://localhost/export-1');
  URL.revokeObjectURL = vi.fn((href: string) => void revoked.push(href));
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
    this: HTMLAnchorElement,
  ) {
    clicked.push({ href: this.href, download: this.download });
  });
});
afterEach(() => {
  restore?.();
  vi.restoreAllMocks();
});

async function download(answer: FakeOutcome, username: string) {
  useAuthStore.setState({
    user: { id: 'u-1', email: 'a@b.test', username, displayName: null, avatarUrl: null },
  });
  const api = fakeApi(() => answer);
  restore = api.restore;
  renderAt(<DataDownload />);
  await userEvent.click(screen.getByRole('button', { name: 'Download Data' }));
  await vi.waitFor(() => expect(useToastStore.getState().toasts).toHaveLength(1));
  return { api, toast: useToastStore.getState().toasts[0] };
}

test('the bytes are saved under the name, through an address released at once', async () => {
  const { api, toast } = await download({ status: 200, data: new ArrayBuffer(4) }, '');
  expect(api.paths()).toEqual(['GET /users/me/export']);
  expect(clicked).toEqual([
    { href: 'blob:http://localhost/export-1', download: 'brivan-data-export-user.json' },
  ]);
  expect(revoked).toEqual(['blob:http://localhost/export-1']);
  expect(toast).toMatchObject({ type: 'success', message: 'Your data has been downloaded' });
});

test.each([
  ['no answer', 'network' as const, 'No connection. Check your internet.'],
  ['the daily limit', { status: 429, data: { message: 'later' } }, 'Could not download data'],
])('%s shows its text and saves nothing', async (_name, answer, text) => {
  const { toast } = await download(answer, 'demo');
  expect(clicked).toEqual([]);
  expect(toast).toMatchObject({ type: 'error', message: text });
});
