import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, test } from 'vitest';
import { fakeApiPerTest } from '../../session/testAdapter';
import { useDialogStore } from '../../shell/feedback/useDialogStore';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { renderAt } from '../../test/render';
import { nightOwlsInFull as server, signInAs } from '../serverFixtures';
import { ServerSettingsModal } from '../ServerSettingsModal';
import type { Role, RolePermissionKey, ServerMember } from '../types';
import { useServerStore } from '../useServerStore';
import { highestRoleColor } from './roleEditing';
import { ServerEmojisTab } from './ServerEmojisTab';
import { ServerRolesTab } from './ServerRolesTab';
import { SettingsMemberRow } from './SettingsMemberRow';

const role = (id: string, keys: RolePermissionKey[] = [], extra: Partial<Role> = {}): Role => ({
  id,
  name: id,
  color: '#99AAB5',
  position: 1,
  permissions: Object.fromEntries(keys.map((k) => [k, true])),
  ...extra,
});
const member = (userId: string, roles: Role[]): ServerMember => ({
  id: `m-${userId}`,
  userId,
  user: { id: userId, username: userId, status: 'ONLINE' },
  roles,
});

const api = fakeApiPerTest(() => ({ status: 404, data: { message: 'Not found' } }));
const toasts = () => useToastStore.getState().toasts.map((t) => t.message);

beforeEach(() => {
  useServerStore.getState().reset();
  useToastStore.setState({ toasts: [] });
});

const openSettings = (onClose: () => void = () => {}) =>
  renderAt(
    <ServerSettingsModal
      open
      onClose={onClose}
      serverId={server.id}
      serverName={server.name}
      serverDescription={server.description}
    />,
  );
const tabNames = () =>
  within(screen.getByRole('navigation', { name: 'Server Settings' }))
    .getAllByRole('tab')
    .map((tab) => tab.textContent);

const EVERYONE = ['Overview', 'Server Boosts', 'Members', 'Invites'];

describe('the tabs follow the rights', () => {
  test.each<[string, string, RolePermissionKey[], string[]]>([
    [
      'the owner',
      'owner',
      [],
      [
        'Overview',
        'Server Boosts',
        'Decorations',
        'Emojis',
        'Members',
        'Roles',
        'Invites',
        'Bans',
        'Delete Server',
      ],
    ],
    [
      'manage_server',
      'me',
      ['manage_server'],
      ['Overview', 'Server Boosts', 'Decorations', 'Emojis', 'Members', 'Invites'],
    ],
    [
      'manage_roles only',
      'me',
      ['manage_roles'],
      ['Overview', 'Server Boosts', 'Members', 'Roles', 'Invites'],
    ],
    ['ban_members', 'me', ['ban_members'], [...EVERYONE, 'Bans']],
    ['a plain member', 'me', [], EVERYONE],
  ])('%s', (_, userId, keys, tabs) => {
    signInAs(userId);
    useServerStore.setState({
      servers: [server],
      activeServerId: server.id,
      members: [member('owner', []), member('me', [role('r-everyone'), role('r-given', keys)])],
    });
    openSettings();
    expect(tabNames()).toEqual(tabs);
  });

  test('for a server that is not selected, the roles there decide once its members load', async () => {
    signInAs('me');
    useServerStore.setState({ servers: [server, { ...server, id: 's2' }], activeServerId: 's2' });
    api.answer((r) =>
      r.path === '/servers/s1/members'
        ? { status: 200, data: [member('me', [role('r-roles', ['manage_roles'])])] }
        : { status: 404 },
    );
    openSettings();
    expect(tabNames()).toEqual(EVERYONE);
    await screen.findByRole('tab', { name: 'Roles' });
    expect(tabNames()).toEqual(['Overview', 'Server Boosts', 'Members', 'Roles', 'Invites']);
    expect(api.paths()).toEqual(['GET /servers/s1/members']);
  });
});

describe('the role editor', () => {
  const stored = role('r-mod', ['kick_members'], { name: 'Moderator', color: '#1ABC9C' });
  const openMod = async () => {
    api.answer((r) => {
      if (r.method === 'GET')
        return {
          status: 200,
          data: [role('r-everyone', [], { isDefault: true, position: 0 }), stored],
        };
      return { status: 200, data: { ...stored, ...(r.body as object) } };
    });
    const user = userEvent.setup();
    renderAt(<ServerRolesTab serverId="s1" />);
    await user.click(await screen.findByRole('option', { name: 'Moderator' }));
    return user;
  };
  const patches = () => api.seen.filter((r) => r.method === 'PATCH');

  test('a colour-only change sends only the colour', async () => {
    const user = await openMod();
    await user.click(screen.getByRole('radio', { name: '#E91E63' }));
    await user.click(screen.getByRole('button', { name: 'Save' }));
    await act(async () => {});
    expect(patches()).toEqual([
      expect.objectContaining({ path: '/servers/s1/roles/r-mod', body: { color: '#E91E63' } }),
    ]);
    expect(toasts()).toContain('Success');
  });

  test('a permission change sends the whole permissions object', async () => {
    const user = await openMod();
    await user.click(screen.getByRole('tab', { name: 'Permissions' }));
    await user.click(screen.getByRole('switch', { name: 'Manage Roles' }));
    await user.click(screen.getByRole('button', { name: 'Save' }));
    await act(async () => {});
    expect(patches().map((r) => r.body)).toEqual([
      { permissions: { kick_members: true, manage_roles: true } },
    ]);
  });

  test('another role opened keeps the first one’s draft until it is saved', async () => {
    const reports: boolean[] = [];
    api.answer((r) => {
      if (r.method === 'GET')
        return {
          status: 200,
          data: [
            role('r-everyone', [], { isDefault: true, position: 0, name: 'everyone' }),
            stored,
          ],
        };
      return { status: 200, data: { ...stored, ...(r.body as object) } };
    });
    const user = userEvent.setup();
    renderAt(<ServerRolesTab serverId="s1" onDraftChange={(changed) => reports.push(changed)} />);
    await user.click(await screen.findByRole('option', { name: 'Moderator' }));
    const name = screen.getByLabelText('Role Name');
    await user.clear(name);
    await user.type(name, 'Boss');

    await user.click(screen.getByRole('option', { name: 'everyone' }));
    expect(screen.queryByRole('button', { name: 'Save' })).toBeNull();
    expect(reports.at(-1)).toBe(true);
    await user.click(screen.getByRole('option', { name: 'Moderator' }));
    expect(screen.getByLabelText<HTMLInputElement>('Role Name').value).toBe('Boss');
    await user.click(screen.getByRole('button', { name: 'Save' }));
    await act(async () => {});
    expect(patches().map((r) => r.body)).toEqual([{ name: 'Boss' }]);
    expect(reports.at(-1)).toBe(false);
    expect(screen.getByRole('option', { name: 'Boss' })).toBeTruthy();
  });

  test('Discard restores the stored role and hides the bar', async () => {
    const user = await openMod();
    const name = screen.getByLabelText('Role Name');
    await user.clear(name);
    await user.type(name, 'Boss');
    await user.click(screen.getByRole('radio', { name: '#E91E63' }));
    await user.click(screen.getByRole('button', { name: 'Discard' }));
    expect(screen.getByLabelText<HTMLInputElement>('Role Name').value).toBe('Moderator');
    expect(screen.getByRole('radio', { name: '#1ABC9C' }).getAttribute('aria-checked')).toBe(
      'true',
    );
    expect(screen.queryByRole('button', { name: 'Save' })).toBeNull();
    expect(patches()).toEqual([]);
  });

  test.each<[string, Role[], string | undefined]>([
    [
      'the largest position wins',
      [
        role('a', [], { position: 3, color: '#111111' }),
        role('b', [], { position: 1, color: '#222222' }),
      ],
      '#111111',
    ],
    [
      'on a tie the later role wins',
      [
        role('a', [], { position: 2, color: '#111111' }),
        role('b', [], { position: 2, color: '#222222' }),
      ],
      '#222222',
    ],
    ['no roles, no colour', [], undefined],
  ])('highest-role colour: %s', (_, roles, colour) => {
    expect(highestRoleColor(roles)).toBe(colour);
  });
});

describe('emoji', () => {
  const emoji = (i: number) => ({
    id: `e${i}`,
    name: `e${i}`,
    imageUrl: `/storage/uploads/e${i}.png`,
  });

  test('50 disable the upload, deleting one enables it; a file without a typed name takes its own', async () => {
    api.answer((r) => {
      if (r.method === 'GET')
        return { status: 200, data: Array.from({ length: 50 }, (_, i) => emoji(i)) };
      if (r.method === 'DELETE') return { status: 200, data: {} };
      const form = r.body as FormData;
      return {
        status: 201,
        data: { id: 'new', name: form.get('name'), imageUrl: '/storage/uploads/new.png' },
      };
    });
    const user = userEvent.setup();
    renderAt(<ServerEmojisTab serverId="s1" />);
    const upload = await screen.findByRole('button', { name: 'Upload Emoji' });
    expect(upload).toHaveProperty('disabled', true);
    expect(screen.getByText('50/50 emojis')).toBeTruthy();

    await user.click(screen.getByRole('button', { name: 'Delete Emoji e7' }));
    await user.click(
      within(screen.getByRole('alertdialog')).getByRole('button', { name: 'Delete' }),
    );
    await screen.findByText('49/50 emojis');
    expect(upload).toHaveProperty('disabled', false);

    await user.upload(
      screen.getByTestId('emoji-input'),
      new File(['x'], 'party.time.png', { type: 'image/png' }),
    );
    await screen.findByText('party.time');
    const post = api.seen.find((r) => r.method === 'POST');
    expect(post?.path).toBe('/servers/s1/emojis');
    expect((post?.body as FormData).get('name')).toBe('party.time');
    expect((post?.body as FormData).get('file')).toBeInstanceOf(File);
    expect(upload).toHaveProperty('disabled', true);
  });
});

test('a member without a user record is listed without an at-sign line', () => {
  const noop = () => {};
  const { container } = renderAt(
    <ul>
      <SettingsMemberRow
        member={{ id: 'm-x', userId: 'u-x', roles: [] }}
        isServerOwner={false}
        actions={false}
        assignable={[]}
        onToggleRole={noop}
        onKick={noop}
        onBan={noop}
      />
    </ul>,
  );
  expect(container.textContent).not.toContain('@');
});

test("a member's action buttons carry the app's own class, through their tooltips' anchors", () => {
  const noop = () => {};
  renderAt(
    <ul>
      <SettingsMemberRow
        member={member('u-x', [])}
        isServerOwner={false}
        actions
        assignable={[role('r-mod')]}
        onToggleRole={noop}
        onKick={noop}
        onBan={noop}
      />
    </ul>,
  );
  const actions = [
    screen.getByRole('button', { name: 'Manage Roles' }),
    screen.getByRole('button', { name: 'Kick from Server' }),
    screen.getByRole('button', { name: 'Ban from Server' }),
  ];
  for (const button of actions) expect(button.classList).toContain('settings-member__action');
});

test('Escape in the emoji question closes the question, not the settings', async () => {
  api.answer((r) =>
    r.method === 'GET'
      ? { status: 200, data: [{ id: 'e1', name: 'e1', imageUrl: '/storage/uploads/e1.png' }] }
      : { status: 404 },
  );
  signInAs('owner');
  useServerStore.setState({ servers: [server], activeServerId: server.id, members: [] });
  let closed = 0;
  const user = userEvent.setup();
  openSettings(() => (closed += 1));
  await user.click(screen.getByRole('tab', { name: 'Emojis' }));
  await user.click(await screen.findByRole('button', { name: 'Delete Emoji e1' }));
  await user.keyboard('{Escape}');
  expect(screen.queryByRole('alertdialog')).toBeNull();
  expect(closed).toBe(0);
  await user.keyboard('{Escape}');
  expect(closed).toBe(1);
});

test('drafts survive a tab switch, and closing with one asks first', async () => {
  const mod = role('r-mod', [], { name: 'Moderator', color: '#1ABC9C' });
  api.answer((r) =>
    r.method === 'GET'
      ? { status: 200, data: r.path.endsWith('/roles') ? [mod] : [] }
      : { status: 404 },
  );
  signInAs('owner');
  useServerStore.setState({ servers: [server], activeServerId: server.id, members: [] });
  let closed = 0;
  const user = userEvent.setup();
  openSettings(() => (closed += 1));
  const name = () => screen.getByLabelText<HTMLInputElement>('Server Name');
  await user.clear(name());
  await user.type(name(), 'Night Hawks');
  await user.click(screen.getByRole('tab', { name: 'Roles' }));
  await user.click(await screen.findByRole('option', { name: 'Moderator' }));
  await user.click(screen.getByRole('radio', { name: '#E91E63' }));
  await user.click(screen.getByRole('tab', { name: 'Members' }));
  await user.click(screen.getByRole('tab', { name: 'Overview' }));
  expect(name().value).toBe('Night Hawks');
  await user.click(screen.getByRole('tab', { name: 'Roles' }));
  expect(screen.getByRole('radio', { name: '#E91E63' }).getAttribute('aria-checked')).toBe('true');
  expect(api.seen.filter((r) => r.method !== 'GET')).toEqual([]);

  const question = () => useDialogStore.getState().dialog;
  await user.keyboard('{Escape}');
  expect(question()).toMatchObject({ type: 'confirm', title: 'You have unsaved changes' });
  act(() => {
    const asked = question();
    useDialogStore.getState().closeDialog();
    if (asked?.type === 'confirm') asked.resolve(false);
  });
  await act(async () => {});
  expect(closed).toBe(0);
  expect(name().value).toBe('Night Hawks');

  await user.click(screen.getByRole('button', { name: 'Close' }));
  act(() => {
    const asked = question();
    useDialogStore.getState().closeDialog();
    if (asked?.type === 'confirm') asked.resolve(true);
  });
  await act(async () => {});
  expect(closed).toBe(1);
});

test('closing without a draft asks nothing', async () => {
  api.answer(() => ({ status: 200, data: [] }));
  signInAs('owner');
  useServerStore.setState({ servers: [server], activeServerId: server.id, members: [] });
  let closed = 0;
  openSettings(() => (closed += 1));
  await userEvent.click(screen.getByRole('button', { name: 'Close' }));
  expect(closed).toBe(1);
  expect(useDialogStore.getState().dialog).toBeNull();
});

describe('what the role allows', () => {
  test('a plain member sees the overview read-only: no icon picker, no editing, no save bar', async () => {
    signInAs('me');
    useServerStore.setState({
      servers: [server],
      activeServerId: server.id,
      members: [member('owner', []), member('me', [role('r-everyone')])],
    });
    openSettings();
    const name = screen.getByLabelText('Server Name');
    expect(name).toHaveProperty('readOnly', true);
    expect(screen.getByLabelText('Description')).toHaveProperty('readOnly', true);
    expect(screen.queryByTestId('server-icon-input')).toBeNull();
    expect(screen.queryByRole('button', { name: server.name })).toBeNull();
    await userEvent.type(name, ' hacked');
    expect((name as HTMLInputElement).value).toBe(server.name);
    expect(screen.queryByText('You have unsaved changes')).toBeNull();
  });

  test('a save the service refuses says the service’s reason, and the draft stays', async () => {
    signInAs('me');
    useServerStore.setState({
      servers: [server],
      activeServerId: server.id,
      members: [member('owner', []), member('me', [role('r-admin', ['manage_server'])])],
    });
    api.answer(() => ({ status: 403, data: { message: 'Missing permission: manage_server' } }));
    openSettings();
    await userEvent.type(screen.getByLabelText('Server Name'), '!');
    await userEvent.click(screen.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(toasts()).toContain('Missing permission: manage_server'));
    expect(toasts()).not.toContain('Something went wrong');
    expect(screen.getByText('You have unsaved changes')).toBeTruthy();
  });

  test('a role change whose re-read fails keeps the list, shows the change and says so', async () => {
    signInAs('owner');
    useServerStore.setState({ servers: [server], activeServerId: server.id });
    const mod = role('r-mod', [], { name: 'Mod' });
    let reads = 0;
    api.answer((r) => {
      if (r.path === '/servers/s1/roles') return { status: 200, data: [mod] };
      if (r.path === '/servers/s1/members')
        return (reads += 1) === 1
          ? { status: 200, data: [member('owner', []), member('ada', [])] }
          : { status: 503, data: {} };
      return { status: 200, data: {} };
    });
    renderAt(
      <ServerSettingsModal
        open
        onClose={() => {}}
        serverId={server.id}
        serverName={server.name}
        initialTab="members"
      />,
    );
    const row = await screen.findByRole('listitem', { name: 'ada' });
    await userEvent.click(within(row).getByRole('button', { name: 'Manage Roles' }));
    await userEvent.click(screen.getByRole('menuitemcheckbox', { name: /Mod/ }));
    await waitFor(() => expect(toasts()).toContain('The member list could not be refreshed.'));
    expect(toasts()).toContain('Role assigned successfully');
    expect(screen.getByRole('listitem', { name: 'owner' })).toBeTruthy();
    const chips = screen.getByRole('listitem', { name: 'ada' }).querySelectorAll('.role-chip');
    expect([...chips].map((chip) => chip.textContent)).toEqual(['Mod']);
  });
});
