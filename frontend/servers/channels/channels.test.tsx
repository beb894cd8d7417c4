import { act, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, test } from 'vitest';
import { dispatchSocketEvent } from '../../realtime/socketHandlers';
import {
  deferred,
  fakeApiPerTest,
  type FakeAnswer,
  type FakeOutcome,
  type SeenRequest,
} from '../../session/testAdapter';
import { useDialogStore } from '../../shell/feedback/useDialogStore';
import { DialogHost } from '../../shell/feedback/DialogHost';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { composeApp } from '../../shell/composition';
import { renderAt } from '../../test/render';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { nightOwls as server, signInAs, testChannel } from '../serverFixtures';
import type { Channel, ChannelPermissionOverride, ServerMember } from '../types';
import { useServerStore } from '../useServerStore';
import { ChannelContextMenu } from './ChannelContextMenu';
import { ChannelPermissionEditor } from './ChannelPermissionEditor';
import { ChannelSettingsModal } from './ChannelSettingsModal';
import { CreateChannelModal } from './CreateChannelModal';
import { ServerHeader } from './ServerHeader';

composeApp();

const api = fakeApiPerTest(() => ({ status: 500 }));
const store = () => useServerStore.getState();

beforeEach(() => {
  store().reset();
  useServerStore.setState({
    servers: [server],
    activeServerId: 's1',
    channels: [testChannel('general')],
  });
  useToastStore.setState({ toasts: [] });
  useDialogStore.setState({ dialog: null });
  signInAs('owner');
});

describe('overrides', () => {
  const roles = [
    { id: 'r-member', name: 'Member', color: '#99AAB5', position: 0, permissions: {} },
    { id: 'r-mod', name: 'Mod', color: '#1ABC9C', position: 1, permissions: {} },
  ];
  const nine = (values: Partial<ChannelPermissionOverride> = {}) => ({
    readMessages: null,
    sendMessages: null,
    attachFiles: null,
    useReactions: null,
    mentionEveryone: null,
    manageMessages: null,
    connectVoice: null,
    speakVoice: null,
    shareScreen: null,
    ...values,
  });
  const pressed = (key: string) =>
    within(screen.getByRole('group', { name: key }))
      .getAllByRole('button')
      .filter((b) => b.getAttribute('aria-pressed') === 'true')
      .map((b) => b.textContent);
  const openEditor = async (
    overrides: ChannelPermissionOverride[],
    write?: (r: SeenRequest) => FakeAnswer | undefined,
  ) => {
    api.answer((r) => {
      if (r.path.endsWith('/roles')) return { status: 200, data: roles };
      if (r.method === 'GET') return { status: 200, data: overrides };
      const custom = write?.(r);
      if (custom) return custom;
      if (r.method === 'PUT')
        return { status: 200, data: { roleId: 'r-member', ...(r.body as object) } };
      return { status: 200, data: { message: 'Override removed' } };
    });
    const user = userEvent.setup();
    renderAt(<ChannelPermissionEditor serverId="s1" channelId="general" />);
    await screen.findByRole('option', { name: 'Member' });
    return user;
  };

  test('Allow on a key that is already allowed gives inherit', async () => {
    const user = await openEditor([{ roleId: 'r-member', ...nine({ readMessages: 'ALLOW' }) }]);
    expect(pressed('Read Messages')).toEqual(['Allow']);
    await user.click(
      within(screen.getByRole('group', { name: 'Read Messages' })).getByRole('button', {
        name: 'Allow',
      }),
    );
    expect(pressed('Read Messages')).toEqual(['Inherit']);
  });

  test('Save appends an override, Save again replaces it, Reset shows nine inherit', async () => {
    const user = await openEditor([]);
    const choose = (key: string, value: string) =>
      user.click(
        within(screen.getByRole('group', { name: key })).getByRole('button', { name: value }),
      );
    const switchRoles = async () => {
      await user.click(screen.getByRole('option', { name: 'Mod' }));
      await user.click(screen.getByRole('option', { name: 'Member' }));
    };
    await choose('Send Messages', 'Deny');
    await user.click(screen.getByRole('button', { name: 'Save' }));
    await act(async () => {});
    expect(useToastStore.getState().toasts.map((t) => t.message)).toContain('Saved');
    expect(api.seen.find((r) => r.method === 'PUT')?.body).toEqual(nine({ sendMessages: 'DENY' }));
    await switchRoles();
    expect(pressed('Send Messages')).toEqual(['Deny']);

    await choose('Share Screen', 'Allow');
    await user.click(screen.getByRole('button', { name: 'Save' }));
    await act(async () => {});
    await switchRoles();
    expect(pressed('Send Messages')).toEqual(['Deny']);
    expect(pressed('Share Screen')).toEqual(['Allow']);

    await user.click(screen.getByRole('button', { name: 'Reset' }));
    await act(async () => {});
    expect(useToastStore.getState().toasts.map((t) => t.message)).toContain('Reset Done');
    expect(api.paths().filter((p) => !p.startsWith('GET'))).toEqual([
      'PUT /servers/s1/channels/general/permissions/r-member',
      'PUT /servers/s1/channels/general/permissions/r-member',
      'DELETE /servers/s1/channels/general/permissions/r-member',
    ]);
    const groups = screen
      .getAllByRole('group')
      .filter((g) => g.querySelector('.permission-toggle__choices'));
    expect(groups).toHaveLength(9);
    for (const group of groups) {
      expect(
        within(group).getByRole('button', { name: 'Inherit' }).getAttribute('aria-pressed'),
      ).toBe('true');
    }
  });

  test('a role switched while a save runs keeps its own unsaved choices', async () => {
    const held = deferred<FakeOutcome>();
    const user = await openEditor([], (r) => (r.method === 'PUT' ? held.promise : undefined));
    const choose = (key: string, value: string) =>
      user.click(
        within(screen.getByRole('group', { name: key })).getByRole('button', { name: value }),
      );
    await choose('Send Messages', 'Deny');
    await user.click(screen.getByRole('button', { name: 'Save' }));
    await user.click(screen.getByRole('option', { name: 'Mod' }));
    await choose('Share Screen', 'Allow');
    held.resolve({ status: 200, data: { roleId: 'r-member', ...nine({ sendMessages: 'DENY' }) } });
    await act(async () => {});
    expect(pressed('Share Screen')).toEqual(['Allow']);
    expect(pressed('Send Messages')).toEqual(['Inherit']);
    await user.click(screen.getByRole('option', { name: 'Member' }));
    expect(pressed('Send Messages')).toEqual(['Deny']);
    expect(pressed('Share Screen')).toEqual(['Inherit']);
  });

  test.each([
    ['Save', 'PUT', 'Reset'],
    ['Reset', 'DELETE', 'Save'],
  ])('while %s runs (%s), %s is disabled', async (running, method, other) => {
    const held = deferred<FakeOutcome>();
    const user = await openEditor([], (r) => (r.method === method ? held.promise : undefined));
    await user.click(screen.getByRole('button', { name: running }));
    expect(screen.getByRole('button', { name: other })).toHaveProperty('disabled', true);
    held.resolve({ status: 200, data: { roleId: 'r-member', ...nine() } });
    await act(async () => {});
    expect(screen.getByRole('button', { name: other })).toHaveProperty('disabled', false);
  });
});

describe('channels', () => {
  test('"server:channel_created" before the create answer leaves one channel', async () => {
    const created = testChannel('strategy');
    const held = deferred<FakeOutcome>();
    api.answer(() => held.promise);
    const user = userEvent.setup();
    renderAt(<CreateChannelModal open onClose={() => {}} serverId="s1" />);
    await user.type(screen.getByLabelText('Channel Name'), ' strategy ');
    await user.click(screen.getByRole('button', { name: 'Create' }));
    dispatchSocketEvent('server:channel_created', { serverId: 's1', channel: created });
    held.resolve({ status: 201, data: created });
    await act(async () => {});
    expect(store().channels.map((c) => c.id)).toEqual(['general', 'strategy']);
    expect(api.seen[0]?.body).toEqual({ name: 'strategy', type: 'TEXT' });
  });

  const openMenu = (onMerge?: () => void) =>
    renderAt(
      <>
        <ChannelContextMenu
          channel={store().channels[0] as Channel}
          x={10}
          y={10}
          onClose={() => {}}
          onEditChannel={() => {}}
          onPickColor={() => {}}
          onMerge={onMerge}
        />
        <DialogHost />
      </>,
    );

  test('"Varsayılana Dön" sends a null icon and the channel loses its icon', async () => {
    useServerStore.setState({ channels: [testChannel('general', { icon: '🎮' })] });
    api.answer((r) => ({
      status: 200,
      data: { ...testChannel('general'), ...(r.body as object) },
    }));
    const user = userEvent.setup();
    openMenu();
    await user.click(await screen.findByRole('menuitem', { name: 'Simge Değiştir' }));
    await user.click(screen.getByRole('button', { name: 'Varsayılana Dön' }));
    await act(async () => {});
    expect(api.seen.map((r) => [r.method, r.path, r.body])).toEqual([
      ['PATCH', '/servers/s1/channels/general', { icon: null }],
    ]);
    expect(store().channels[0]?.icon).toBeNull();
  });

  test('a cancelled delete sends nothing and keeps the channel', async () => {
    const user = userEvent.setup();
    openMenu();
    await user.click(await screen.findByRole('menuitem', { name: 'Kanalı Sil' }));
    const dialog = await screen.findByRole('dialog', { name: 'Kanalı Sil' });
    expect(
      within(dialog).getByText('"general" kanalını silmek istediğine emin misin?'),
    ).toBeTruthy();
    await user.click(within(dialog).getByRole('button', { name: 'Hayır' }));
    await act(async () => {});
    expect(api.seen).toEqual([]);
    expect(store().channels).toHaveLength(1);
  });

  // "me", holding no right but voice_merge.
  const voiceMerger: ServerMember = {
    id: 'm-me',
    userId: 'me',
    roles: [{ id: 'r', name: 'r', color: '#fff', position: 1, permissions: { voice_merge: true } }],
  };

  test('a member who only holds voice_merge gets no shaping or delete items', async () => {
    signInAs('me');
    useServerStore.setState({ members: [voiceMerger] });
    openMenu();
    await act(async () => {});
    expect(screen.queryByRole('menuitem', { name: 'Kanalı Düzenle' })).toBeNull();
    expect(screen.queryByRole('menuitem', { name: 'Kanalı Sil' })).toBeNull();
  });

  test('on a voice channel, a voice_merge holder in a voice room reaches the merge item', async () => {
    signInAs('me');
    useServerStore.setState({
      members: [voiceMerger],
      channels: [testChannel('lobby', { type: 'VOICE' })],
    });
    useVoiceStore.setState({ activeVoiceChannelId: 'elsewhere' });
    let merged = 0;
    const user = userEvent.setup();
    openMenu(() => (merged += 1));
    const items = await screen.findAllByRole('menuitem');
    expect(items.map((item) => item.textContent)).toEqual(['Merge Voice Channel']);
    await user.click(items[0] as HTMLElement);
    expect(merged).toBe(1);
    useVoiceStore.setState({ activeVoiceChannelId: null });
  });

  test.each([
    [['ONLINE', 'IDLE', 'DO_NOT_DISTURB', 'IN_GAME', 'OFFLINE'], 4, null],
    [
      ['ONLINE', 'IDLE', 'DO_NOT_DISTURB', 'IN_GAME', 'ONLINE', 'IDLE', 'IN_GAME', 'OFFLINE'],
      5,
      '+2',
    ],
  ] as const)(
    'the header counts every status but OFFLINE as online: %j',
    (statuses, shown, more) => {
      useServerStore.setState({
        members: statuses.map((status, i) => ({
          id: `m${i}`,
          userId: `u${i}`,
          user: { id: `u${i}`, username: `user${i}`, status },
          roles: [],
        })),
      });
      renderAt(<ServerHeader search="" onSearchChange={() => {}} />);
      const online = screen.getByLabelText('Online');
      expect(online.querySelectorAll('.server-header__avatar')).toHaveLength(shown);
      expect(online.querySelector('.server-header__more')?.textContent ?? null).toBe(more);
    },
  );
});

test('a cleared topic is sent as null and the channel loses it', async () => {
  useServerStore.setState({ channels: [testChannel('general', { topic: 'Say hi' })] });
  api.answer((r) => ({ status: 200, data: { ...testChannel('general'), ...(r.body as object) } }));
  const user = userEvent.setup();
  renderAt(
    <ChannelSettingsModal
      open
      onClose={() => {}}
      channelId="general"
      channelName="general"
      channelTopic="Say hi"
      serverId="s1"
    />,
  );
  await user.clear(screen.getByLabelText('Channel Topic'));
  await user.click(screen.getByRole('button', { name: 'Save' }));
  await act(async () => {});
  expect(useToastStore.getState().toasts.map((t) => t.message)).toEqual(['Success']);
  expect(api.seen[0]?.body).toEqual({ name: 'general', topic: null });
  expect(store().channels[0]?.topic ?? null).toBeNull();
});

test('a rename holds across the tabs: the next save keeps the new name, and unsaved edits stay', async () => {
  useServerStore.setState({ channels: [testChannel('general')] });
  api.answer((r) =>
    r.method === 'PATCH'
      ? { status: 200, data: { ...store().channels[0], ...(r.body as object) } }
      : { status: 200, data: [] },
  );
  const user = userEvent.setup();
  renderAt(
    <ChannelSettingsModal
      open
      onClose={() => {}}
      channelId="general"
      channelName="general"
      serverId="s1"
    />,
  );
  const tab = (name: string) => user.click(screen.getByRole('tab', { name }));
  const name = () => screen.getByLabelText<HTMLInputElement>('Channel Name');
  const topic = () => screen.getByLabelText<HTMLTextAreaElement>('Channel Topic');
  await user.clear(name());
  await user.type(name(), 'lobby');
  await user.click(screen.getByRole('button', { name: 'Save' }));
  await act(async () => {});
  await tab('Permissions');
  await tab('General');
  expect(name().value).toBe('lobby');
  screen.getByText('# lobby');

  await user.type(topic(), 'Say hi');
  await tab('Permissions');
  await tab('General');
  expect(topic().value).toBe('Say hi');
  await user.click(screen.getByRole('button', { name: 'Save' }));
  await act(async () => {});
  const patches = api.seen.filter((r) => r.method === 'PATCH').map((r) => r.body);
  expect(patches).toEqual([
    { name: 'lobby', topic: null },
    { name: 'lobby', topic: 'Say hi' },
  ]);
  expect(store().channels[0]).toMatchObject({ name: 'lobby', topic: 'Say hi' });
});
