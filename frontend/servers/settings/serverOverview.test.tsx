import { act, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeApiPerTest } from '../../session/testAdapter';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { renderAt } from '../../test/render';
import { ServerSettingsModal } from '../ServerSettingsModal';
import { nightOwlsInFull as server, signInAs } from '../serverFixtures';
import { useServerStore } from '../useServerStore';

const api = fakeApiPerTest(() => ({ status: 500 }));
const toasts = () => useToastStore.getState().toasts.map((t) => t.message);
const stored = () => useServerStore.getState().servers[0];

beforeEach(() => {
  useServerStore.getState().reset();
  useServerStore.setState({ servers: [server], activeServerId: server.id });
  useToastStore.setState({ toasts: [] });
  signInAs('owner');
  URL.createObjectURL = vi.fn(() => 'blob:preview');
  URL.revokeObjectURL = vi.fn();
});

const open = (initialTab?: 'overview' | 'delete') =>
  renderAt(
    <ServerSettingsModal
      open
      onClose={() => {}}
      serverId={server.id}
      serverName={stored()?.name ?? ''}
      serverDescription={stored()?.description}
      initialTab={initialTab}
    />,
  );

describe('the icon', () => {
  test('a file of 5,242,881 bytes is refused before any request', async () => {
    const user = userEvent.setup();
    open();
    const big = new File([new Uint8Array(5_242_881)], 'big.png', { type: 'image/png' });
    await user.upload(screen.getByTestId('server-icon-input'), big);
    expect(toasts()).toEqual(['File too large. Maximum 5MB.']);
    expect(api.seen).toEqual([]);
  });

  test('a WebP file is uploaded, then the server takes its address', async () => {
    api.answer((r) =>
      r.path === '/storage/upload'
        ? {
            status: 200,
            data: {
              url: '/storage/uploads/k/icon.webp',
              originalName: 'icon.webp',
              size: 3,
              mimeType: 'image/webp',
            },
          }
        : { status: 200, data: { ...server, ...(r.body as object) } },
    );
    const user = userEvent.setup();
    open();
    const file = new File(['abc'], 'icon.webp', { type: 'image/webp' });
    await user.upload(screen.getByTestId('server-icon-input'), file);
    await act(async () => {});
    expect(api.paths()).toEqual(['POST /storage/upload', 'PATCH /servers/s1']);
    expect(api.seen[1]?.body).toEqual({ iconUrl: '/storage/uploads/k/icon.webp' });
    expect(stored()?.iconUrl).toBe('/storage/uploads/k/icon.webp');
    expect(toasts()).toEqual(['Success']);
  });

  test('a type the text does not name is refused', async () => {
    const user = userEvent.setup({ applyAccept: false });
    open();
    await user.upload(
      screen.getByTestId('server-icon-input'),
      new File(['<svg/>'], 'x.svg', { type: 'image/svg+xml' }),
    );
    expect(toasts()).toEqual(['Invalid file type. Use JPG, PNG, WebP or GIF.']);
    expect(api.seen).toEqual([]);
  });
});

test('a cleared description is sent as null and the store takes the answer', async () => {
  api.answer((r) => ({ status: 200, data: { ...server, ...(r.body as object) } }));
  const user = userEvent.setup();
  const view = open();
  await user.clear(screen.getByLabelText('Description'));
  await user.click(screen.getByRole('button', { name: 'Save' }));
  await act(async () => {});
  expect(api.seen[0]?.body).toEqual({ name: 'Night Owls', description: null });
  expect(stored()?.description).toBeNull();
  expect(screen.queryByText('You have unsaved changes')).toBeNull();
  view.unmount();
  open();
  expect(screen.getByLabelText<HTMLTextAreaElement>('Description').value).toBe('');
});

test('deleting needs the exact name: a trailing space keeps the button disabled', async () => {
  api.answer(() => ({ status: 200, data: { message: 'Server deleted' } }));
  const user = userEvent.setup();
  open('delete');
  const field = screen.getByPlaceholderText('Night Owls');
  const button = screen.getByRole('button', { name: 'Delete Server' });
  await user.type(field, 'Night Owls ');
  expect(button).toHaveProperty('disabled', true);
  await user.type(field, '{Backspace}');
  expect(button).toHaveProperty('disabled', false);
  await user.click(button);
  await act(async () => {});
  expect(api.paths()).toEqual(['DELETE /servers/s1']);
  expect(useServerStore.getState().servers).toEqual([]);
});
