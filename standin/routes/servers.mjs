// Servers, members, channels, categories, roles and permission overrides. Every
// call needs a signed-in member of the server; changes need the right their
// kind asks for (the owner holds all), and each change of a channel or category
// is pushed to the server's members as a "server:*" event.
import { dropServerEmojis } from '../lib/emojis.mjs';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { emitToUsers, leaveRooms } from '../lib/realtime.mjs';
import {
  CHANNEL_TYPES,
  OVERRIDE_KEYS,
  PERMISSION_KEYS,
  addMember,
  channelRecord,
  checkNewChannel,
  checkNewServer,
  defaultRole,
  emitToMembers,
  hasRight,
  isMember,
  joinWithCode,
  memberRecord,
  newId,
  newInviteCode,
  removeMember,
  serverChannels,
  serverRecord,
  serverState,
  serversOf,
} from '../lib/servers.mjs';
import { leaveServerVoice } from '../lib/voice.mjs';
import { boolField, choiceField, clearableText, has, intField, listField, objectBody, textField, bad } from '../lib/validate.mjs';

const COLOUR = /^#[0-9a-fA-F]{6}$/;
const REORDER_FIELDS = ['categoryId', 'gridRow', 'gridCol', 'colSpan', 'minHeight'];

function colourField(body, key, { required = false, fallback } = {}) {
  const value = textField(body, key, { max: 7, required, nullable: !required });
  if (value === undefined) return fallback;
  if (value !== null && !COLOUR.test(value)) bad(`${key} must be a colour like #6c5ce7`);
  return value;
}

export default async function servers(app, { state }) {
  const area = serverState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  const me = (request) => requireUser(state, request).user;

  /** The server of the path, for a member of it. */
  const memberServer = (request, user) => {
    const server = area.servers.get(request.params.serverId);
    if (!server) fail(404, 'Server not found', 'NOT_FOUND');
    if (!isMember(state, server.id, user.id)) fail(403, 'Not a member of this server', 'FORBIDDEN');
    return server;
  };
  const requireRight = (server, user, key) => {
    if (!hasRight(state, server.id, user.id, key)) fail(403, `Missing permission: ${key}`, 'FORBIDDEN');
  };
  /** The server of the path, for a member who holds the right. */
  const serverWithRight = (request, key) => {
    const user = me(request);
    const server = memberServer(request, user);
    requireRight(server, user, key);
    return { user, server };
  };
  const channelOf = (server, channelId) => {
    const found = area.channels.get(channelId);
    if (!found || found.serverId !== server.id) fail(404, 'Channel not found', 'NOT_FOUND');
    return found;
  };
  const categoryOf = (server, categoryId) => {
    const found = (area.categories.get(server.id) ?? []).find((c) => c.id === categoryId);
    if (!found) fail(404, 'Category not found', 'NOT_FOUND');
    return found;
  };
  const roleOf = (server, roleId) => {
    const found = (area.roles.get(server.id) ?? []).find((r) => r.id === roleId);
    if (!found) fail(404, 'Role not found', 'NOT_FOUND');
    return found;
  };
  const memberOf = (server, userId) => {
    const found = area.members.get(server.id)?.get(userId);
    if (!found) fail(404, 'Member not found', 'NOT_FOUND');
    return found;
  };
  /** Takes a user who lost a server out of its channel rooms, its voice channels and their media rooms. */
  const leaveServerRooms = async (serverId, userId) => {
    leaveRooms(
      state,
      userId,
      serverChannels(state, serverId).map((c) => `channel:${c.id}`),
    );
    await leaveServerVoice(state, serverId, userId);
  };

  // Servers.

  app.get('/api/v1/servers/my', async (request) => {
    const user = me(request);
    return serversOf(state, user.id).map((id) => area.servers.get(id));
  });

  app.get('/api/v1/servers/discover', async (request) => {
    me(request);
    const search = String(request.query.search ?? '').toLowerCase();
    const limit = Math.min(Math.max(Number.parseInt(request.query.limit ?? '50', 10) || 50, 1), 100);
    return [...area.servers.values()]
      .filter((s) => s.isPublic && (!search || s.name.toLowerCase().includes(search)))
      .slice(0, limit);
  });

  app.post('/api/v1/servers', async (request, reply) => {
    const user = me(request);
    const body = objectBody(request);
    const name = textField(body, 'name', { required: true, max: 100 });
    const description = textField(body, 'description', { max: 500, nullable: true }) || null;
    const isPublic = boolField(body, 'isPublic') ?? true;
    checkNewServer(state, user.id);
    const id = newId('s');
    const everyone = defaultRole(id, newId('r'));
    const inviteCode = newInviteCode(area);
    const server = serverRecord({
      id,
      name,
      description,
      ownerId: user.id,
      inviteCode,
      memberCount: 0,
      isPublic,
      createdAt: new Date().toISOString(),
    });
    area.servers.set(id, server);
    area.roles.set(id, [everyone]);
    area.categories.set(id, []);
    area.members.set(id, new Map());
    area.bans.set(id, new Set());
    for (const [name, type, position] of [
      ['general', 'TEXT', 0],
      ['General', 'VOICE', 1],
    ]) {
      const channelId = newId('c');
      area.channels.set(channelId, channelRecord(id, channelId, name, type, position));
    }
    area.invites.set(inviteCode, {
      id: newId('i'),
      code: inviteCode,
      serverId: id,
      createdBy: user.id,
      expiresAt: null,
      maxUses: null,
      uses: 0,
      createdAt: server.createdAt,
    });
    addMember(state, id, user.id);
    // The creator's other windows list the new server too.
    emitToUsers(state, [user.id], 'server:member_joined', { serverId: id, userId: user.id });
    return reply.code(201).send(server);
  });

  app.get('/api/v1/servers/:serverId', async (request) => memberServer(request, me(request)));

  app.patch('/api/v1/servers/:serverId', async (request) => {
    const { server } = serverWithRight(request, 'manage_server');
    const body = objectBody(request);
    const changes = {
      name: has(body, 'name') ? textField(body, 'name', { required: true, max: 100 }) : undefined,
      // A null or blank description clears the stored one.
      description: clearableText(body, 'description', { max: 500 }),
      iconUrl: textField(body, 'iconUrl', { max: 2048, nullable: true }),
      customBackgroundUrl: textField(body, 'customBackgroundUrl', { max: 2048, nullable: true }),
      customBackgroundSize: intField(body, 'customBackgroundSize', { min: 50, max: 200 }),
    };
    for (const [key, value] of Object.entries(changes)) if (value !== undefined) server[key] = value;
    return server;
  });

  app.delete('/api/v1/servers/:serverId', async (request) => {
    const user = me(request);
    const server = memberServer(request, user);
    if (server.ownerId !== user.id) fail(403, 'Only the owner can delete the server', 'FORBIDDEN');
    await Promise.all([...area.members.get(server.id).keys()].map((userId) => leaveServerRooms(server.id, userId)));
    for (const c of serverChannels(state, server.id)) {
      area.channels.delete(c.id);
      area.overrides.delete(`channel:${c.id}`);
    }
    for (const c of area.categories.get(server.id) ?? []) area.overrides.delete(`category:${c.id}`);
    for (const [code, invite] of area.invites) if (invite.serverId === server.id) area.invites.delete(code);
    for (const map of [area.servers, area.members, area.roles, area.categories, area.bans]) map.delete(server.id);
    dropServerEmojis(state, server.id);
    return { message: 'Server deleted' };
  });

  app.post('/api/v1/servers/join/:code', async (request) => joinWithCode(state, me(request), request.params.code));

  app.post('/api/v1/servers/:serverId/leave', async (request) => {
    const user = me(request);
    const server = memberServer(request, user);
    if (server.ownerId === user.id) fail(400, 'The owner cannot leave the server', 'BAD_REQUEST');
    removeMember(state, server.id, user.id);
    await leaveServerRooms(server.id, user.id);
    return { message: 'Left the server' };
  });

  // Members.

  app.get('/api/v1/servers/:serverId/members', async (request) => {
    const server = memberServer(request, me(request));
    return [...area.members.get(server.id).values()].map((m) => memberRecord(state, server.id, m));
  });

  const removeTarget = (request, key) => {
    const { user, server } = serverWithRight(request, key);
    const targetId = request.params.userId;
    if (targetId === user.id) fail(400, 'You cannot remove yourself', 'BAD_REQUEST');
    if (targetId === server.ownerId) fail(403, 'The owner cannot be removed', 'FORBIDDEN');
    return { server, targetId };
  };

  app.post('/api/v1/servers/:serverId/kick/:userId', async (request) => {
    const { server, targetId } = removeTarget(request, 'kick_members');
    memberOf(server, targetId);
    removeMember(state, server.id, targetId, 'kicked');
    await leaveServerRooms(server.id, targetId);
    return { message: 'Member kicked' };
  });

  app.post('/api/v1/servers/:serverId/ban/:userId', async (request) => {
    const { server, targetId } = removeTarget(request, 'ban_members');
    if (!state.users.has(targetId)) fail(404, 'User not found', 'NOT_FOUND');
    area.bans.get(server.id).add(targetId);
    removeMember(state, server.id, targetId, 'banned');
    await leaveServerRooms(server.id, targetId);
    return { message: 'Member banned' };
  });

  // Channels.

  const byPosition = (a, b) => a.position - b.position;

  app.get('/api/v1/servers/:serverId/channels', async (request) => {
    const server = memberServer(request, me(request));
    return serverChannels(state, server.id).sort(byPosition);
  });

  /** The channel fields a body may set. */
  const channelChanges = (server, body) => {
    const changes = {
      name: has(body, 'name') ? textField(body, 'name', { required: true, max: 100 }) : undefined,
      // A null or blank topic clears the stored one.
      topic: clearableText(body, 'topic', { max: 500 }),
      icon: textField(body, 'icon', { max: 32, nullable: true }),
      position: intField(body, 'position', { min: 0 }),
      gridRow: intField(body, 'gridRow', { min: 1, nullable: true }),
      gridCol: intField(body, 'gridCol', { min: 1, nullable: true }),
      colSpan: intField(body, 'colSpan', { min: 1, max: 9, nullable: true }),
      minHeight: intField(body, 'minHeight', { min: 0, nullable: true }),
      cardColor: colourField(body, 'cardColor'),
      textColor: colourField(body, 'textColor'),
      frameEffect: textField(body, 'frameEffect', { max: 64, nullable: true }),
    };
    if (has(body, 'categoryId')) {
      const categoryId = body.categoryId;
      if (categoryId !== null) {
        const known = (area.categories.get(server.id) ?? []).some((c) => c.id === categoryId);
        if (typeof categoryId !== 'string' || !known) bad('categoryId must be a category of this server or null');
      }
      changes.categoryId = categoryId;
    }
    return Object.fromEntries(Object.entries(changes).filter(([, value]) => value !== undefined));
  };

  app.post('/api/v1/servers/:serverId/channels', async (request, reply) => {
    const { server } = serverWithRight(request, 'manage_channels');
    const body = objectBody(request);
    const name = textField(body, 'name', { required: true, max: 100 });
    const type = choiceField(body, 'type', CHANNEL_TYPES, { required: true });
    const changes = channelChanges(server, { categoryId: body.categoryId ?? null, topic: body.topic });
    checkNewChannel(state, server);
    const siblings = serverChannels(state, server.id).filter((c) => (c.categoryId ?? null) === (changes.categoryId ?? null));
    const position = siblings.length === 0 ? 0 : Math.max(...siblings.map((c) => c.position)) + 1;
    const created = channelRecord(server.id, newId('c'), name, type, position, changes);
    area.channels.set(created.id, created);
    emitToMembers(state, server.id, 'server:channel_created', { serverId: server.id, channel: created });
    return reply.code(201).send(created);
  });

  app.patch('/api/v1/servers/:serverId/channels/reorder', async (request) => {
    const { server } = serverWithRight(request, 'manage_channels');
    const items = listField(objectBody(request), 'channels', { required: true });
    const updates = items.map((item) => {
      if (typeof item.id !== 'string') bad('Each channel needs its id');
      channelOf(server, item.id);
      const update = { id: item.id, position: intField(item, 'position', { min: 0, required: true }) };
      const { categoryId, gridRow, gridCol, colSpan, minHeight } = channelChanges(server, {
        ...Object.fromEntries(REORDER_FIELDS.filter((key) => has(item, key)).map((key) => [key, item[key]])),
      });
      // Only the fields the item names travel on, so receivers keep the others.
      for (const [key, value] of Object.entries({ categoryId, gridRow, gridCol, colSpan, minHeight })) {
        if (has(item, key)) update[key] = value;
      }
      return update;
    });
    for (const update of updates) Object.assign(area.channels.get(update.id), update);
    emitToMembers(state, server.id, 'server:channels_reordered', { serverId: server.id, updates });
    return { message: 'Channels reordered' };
  });

  app.patch('/api/v1/servers/:serverId/channels/:channelId', async (request) => {
    const { server } = serverWithRight(request, 'manage_channels');
    const found = channelOf(server, request.params.channelId);
    Object.assign(found, channelChanges(server, objectBody(request)));
    emitToMembers(state, server.id, 'server:channel_updated', { serverId: server.id, channel: found });
    return found;
  });

  app.delete('/api/v1/servers/:serverId/channels/:channelId', async (request) => {
    const { server } = serverWithRight(request, 'manage_channels');
    const found = channelOf(server, request.params.channelId);
    area.channels.delete(found.id);
    area.overrides.delete(`channel:${found.id}`);
    emitToMembers(state, server.id, 'server:channel_deleted', { serverId: server.id, channelId: found.id });
    return { message: 'Channel deleted' };
  });

  // Categories.

  app.get('/api/v1/servers/:serverId/categories', async (request) => {
    const server = memberServer(request, me(request));
    return [...area.categories.get(server.id)].sort(byPosition);
  });

  app.get('/api/v1/servers/:serverId/categories/visible', async (request) => {
    const user = me(request);
    const server = memberServer(request, user);
    if (server.ownerId === user.id) return [...area.categories.get(server.id)].sort(byPosition);
    const roleIds = area.members.get(server.id).get(user.id).roleIds;
    return area.categories
      .get(server.id)
      .filter((category) => {
        const overrides = area.overrides.get(`category:${category.id}`);
        const values = roleIds.map((id) => overrides?.get(id)?.readMessages ?? null);
        return values.includes('ALLOW') || !values.includes('DENY');
      })
      .sort(byPosition);
  });

  app.post('/api/v1/servers/:serverId/categories', async (request, reply) => {
    const { server } = serverWithRight(request, 'manage_channels');
    const body = objectBody(request);
    const list = area.categories.get(server.id);
    const category = {
      id: newId('cat'),
      name: textField(body, 'name', { required: true, max: 100 }),
      color: colourField(body, 'color', { fallback: null }),
      position: list.length === 0 ? 0 : Math.max(...list.map((c) => c.position)) + 1,
    };
    list.push(category);
    emitToMembers(state, server.id, 'server:category_created', { serverId: server.id, category });
    return reply.code(201).send(category);
  });

  app.patch('/api/v1/servers/:serverId/categories/reorder', async (request) => {
    const { server } = serverWithRight(request, 'manage_channels');
    const items = listField(objectBody(request), 'categories', { required: true });
    const updates = items.map((item) => {
      if (typeof item.id !== 'string') bad('Each category needs its id');
      return { category: categoryOf(server, item.id), position: intField(item, 'position', { min: 0, required: true }) };
    });
    for (const { category, position } of updates) {
      category.position = position;
      emitToMembers(state, server.id, 'server:category_updated', { serverId: server.id, category });
    }
    return { message: 'Categories reordered' };
  });

  app.patch('/api/v1/servers/:serverId/categories/:categoryId', async (request) => {
    const { server } = serverWithRight(request, 'manage_channels');
    const category = categoryOf(server, request.params.categoryId);
    const body = objectBody(request);
    if (has(body, 'name')) category.name = textField(body, 'name', { required: true, max: 100 });
    const color = colourField(body, 'color');
    if (color !== undefined) category.color = color;
    emitToMembers(state, server.id, 'server:category_updated', { serverId: server.id, category });
    return category;
  });

  app.delete('/api/v1/servers/:serverId/categories/:categoryId', async (request) => {
    const { server } = serverWithRight(request, 'manage_channels');
    const category = categoryOf(server, request.params.categoryId);
    area.categories.set(
      server.id,
      area.categories.get(server.id).filter((c) => c.id !== category.id),
    );
    for (const c of serverChannels(state, server.id)) if (c.categoryId === category.id) c.categoryId = null;
    area.overrides.delete(`category:${category.id}`);
    emitToMembers(state, server.id, 'server:category_deleted', { serverId: server.id, categoryId: category.id });
    return { message: 'Category deleted' };
  });

  // Permission overrides of channels and categories, one per role.

  const overrideRoutes = (kind, find) => {
    const base = `/api/v1/servers/:serverId/${kind === 'channel' ? 'channels/:channelId' : 'categories/:categoryId'}/permissions`;
    const target = (request) => {
      const { server } = serverWithRight(request, 'manage_channels');
      const found = find(server, request.params[kind === 'channel' ? 'channelId' : 'categoryId']);
      const key = `${kind}:${found.id}`;
      if (!area.overrides.has(key)) area.overrides.set(key, new Map());
      return { server, overrides: area.overrides.get(key) };
    };
    app.get(base, async (request) => [...target(request).overrides.values()]);
    app.put(`${base}/:roleId`, async (request) => {
      const { server, overrides } = target(request);
      const role = roleOf(server, request.params.roleId);
      const body = objectBody(request);
      const override = { roleId: role.id };
      for (const key of OVERRIDE_KEYS) {
        const value = has(body, key) ? body[key] : null;
        if (value !== null && value !== 'ALLOW' && value !== 'DENY') bad(`${key} must be ALLOW, DENY or null`);
        override[key] = value;
      }
      overrides.set(role.id, override);
      return override;
    });
    app.delete(`${base}/:roleId`, async (request) => {
      const { overrides } = target(request);
      overrides.delete(request.params.roleId);
      return { message: 'Override removed' };
    });
  };
  overrideRoutes('channel', channelOf);
  overrideRoutes('category', categoryOf);

  // Roles.

  app.get('/api/v1/servers/:serverId/roles', async (request) => {
    const server = memberServer(request, me(request));
    return [...area.roles.get(server.id)].sort(byPosition);
  });

  const permissionsField = (body) => {
    if (!has(body, 'permissions')) return undefined;
    const value = body.permissions;
    if (typeof value !== 'object' || value === null || Array.isArray(value)) bad('permissions must be an object');
    for (const [key, allowed] of Object.entries(value)) {
      if (!PERMISSION_KEYS.includes(key)) bad(`Unknown permission: ${key}`);
      if (typeof allowed !== 'boolean') bad(`permissions.${key} must be true or false`);
    }
    return value;
  };

  app.post('/api/v1/servers/:serverId/roles', async (request, reply) => {
    const { server } = serverWithRight(request, 'manage_roles');
    const body = objectBody(request);
    const roles = area.roles.get(server.id);
    const role = {
      id: newId('r'),
      name: textField(body, 'name', { required: true, max: 50 }),
      color: colourField(body, 'color', { fallback: '#99AAB5' }) ?? '#99AAB5',
      position: Math.max(...roles.map((r) => r.position)) + 1,
      permissions: Object.fromEntries(PERMISSION_KEYS.map((key) => [key, false])),
      isDefault: false,
    };
    roles.push(role);
    return reply.code(201).send(role);
  });

  app.patch('/api/v1/servers/:serverId/roles/:roleId', async (request) => {
    const { server } = serverWithRight(request, 'manage_roles');
    const role = roleOf(server, request.params.roleId);
    const body = objectBody(request);
    if (has(body, 'name')) {
      if (role.isDefault) bad('The default role cannot be renamed');
      role.name = textField(body, 'name', { required: true, max: 50 });
    }
    const color = colourField(body, 'color');
    if (color) role.color = color;
    const permissions = permissionsField(body);
    if (permissions) role.permissions = { ...role.permissions, ...permissions };
    return role;
  });

  app.delete('/api/v1/servers/:serverId/roles/:roleId', async (request) => {
    const { server } = serverWithRight(request, 'manage_roles');
    const role = roleOf(server, request.params.roleId);
    if (role.isDefault) bad('The default role cannot be deleted');
    area.roles.set(
      server.id,
      area.roles.get(server.id).filter((r) => r.id !== role.id),
    );
    for (const member of area.members.get(server.id).values()) {
      member.roleIds = member.roleIds.filter((id) => id !== role.id);
    }
    for (const overrides of area.overrides.values()) overrides.delete(role.id);
    return { message: 'Role deleted' };
  });

  const assignment = (request) => {
    const { server } = serverWithRight(request, 'manage_roles');
    const member = [...area.members.get(server.id).values()].find((m) => m.id === request.params.memberId);
    if (!member) fail(404, 'Member not found', 'NOT_FOUND');
    const role = roleOf(server, request.params.roleId);
    if (role.isDefault) bad('The default role is held by every member');
    return { member, role };
  };

  app.post('/api/v1/servers/:serverId/roles/members/:memberId/roles/:roleId', async (request) => {
    const { member, role } = assignment(request);
    if (!member.roleIds.includes(role.id)) member.roleIds.push(role.id);
    return { message: 'Role assigned' };
  });

  app.delete('/api/v1/servers/:serverId/roles/members/:memberId/roles/:roleId', async (request) => {
    const { member, role } = assignment(request);
    member.roleIds = member.roleIds.filter((id) => id !== role.id);
    return { message: 'Role removed' };
  });
}
