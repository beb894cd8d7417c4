import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { fakeApi } from '../session/testAdapter';
import { useServerStore } from '../servers/useServerStore';
import { ServerDecorationsTab } from './ServerDecorationsTab';

const AURORA = {
  id: 'bg-aurora',
  type: 'SERVER_BACKGROUND',
  name: 'Aurora',
  rarity: 'EPIC',
  styleConfig: {},
};
const EMBER = {
  id: 'bg-ember',
  type: 'SERVER_BACKGROUND',
  name: 'Ember',
  rarity: 'RARE',
  styleConfig: {},
};

let server: ReturnType<typeof fakeApi>;
beforeEach(() => {
  useServerStore.setState({
    servers: [{ id: 's1', name: 'Squad', ownerId: 'u-me', memberCount: 2, createdAt: '' }],
  });
  server = fakeApi((r) => {
    if (r.path === '/shop/inventory') {
      return {
        status: 200,
        data: [AURORA, EMBER].map((item) => ({ id: `inv-${item.id}`, itemId: item.id, item })),
      };
    }
    if (r.path === '/shop/server/s1/decorations')
      return { status: 200, data: { background: AURORA, channelFrame: null } };
    return { status: 200, data: { background: null, channelFrame: null } };
  });
});
afterEach(() => {
  server.restore();
  useServerStore.getState().reset();
});

const posts = () => server.seen.filter((r) => r.method === 'POST').map((r) => [r.path, r.body]);

describe('the server decorations tab', () => {
  it.each([
    [
      'the equipped background again takes it off',
      'Aurora',
      ['/shop/server/s1/unequip', { type: 'SERVER_BACKGROUND' }],
    ],
    [
      'another background wears it',
      'Ember',
      ['/shop/server/s1/equip', { type: 'SERVER_BACKGROUND', itemId: 'bg-ember' }],
    ],
  ])('choosing %s', async (_, name, expected) => {
    render(<ServerDecorationsTab serverId="s1" />);
    await userEvent.click(await screen.findByRole('button', { name: new RegExp(name) }));
    await waitFor(() => expect(posts()).toEqual([expected]));
  });

  it('refuses a background photo of another type before uploading', async () => {
    render(<ServerDecorationsTab serverId="s1" />);
    await screen.findByText('Aurora');
    const gif = new File(['x'], 'a.gif', { type: 'image/gif' });
    await userEvent.upload(screen.getByTestId('background-input'), gif, { applyAccept: false });
    expect(server.paths().some((p) => p.includes('/storage/upload'))).toBe(false);
  });
});
