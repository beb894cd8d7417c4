// The shop's catalogue, the inventory, and equipping items on the user and on a server the
// user owns. Every change of what a user wears is pushed to every connected user as
// "user:decorations_updated". Test-only: /__test/shop/grant gives an item to an account.
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { broadcast } from '../lib/realtime.mjs';
import { isMember, serverState } from '../lib/servers.mjs';
import {
  SERVER_SLOTS,
  USER_SLOTS,
  grant,
  inventoryOf,
  owns,
  serverDecorations,
  shopState,
  slotFields,
} from '../lib/shop.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';

const text = (value) => (typeof value === 'string' && value !== '' ? value : null);

export default async function shop(app, { state }) {
  const area = shopState(state);
  const servers = serverState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  const itemOf = (id) => {
    const found = text(id) ? area.items.get(id) : undefined;
    if (!found) fail(404, 'Item not found', 'NOT_FOUND');
    return found;
  };

  // A slot type named in a body, of the given table.
  const slotType = (body, slots) => {
    const type = text(body?.type);
    if (!type || !Object.hasOwn(slots, type)) fail(400, 'type is not an item slot', 'BAD_REQUEST');
    return type;
  };

  const wear = (user, type, item) => {
    const fields = slotFields(type, item);
    Object.assign(user, fields);
    broadcast(state, 'user:decorations_updated', { userId: user.id, decorations: fields });
  };

  app.get('/api/v1/shop/items', async (request) => {
    const type = text(request.query?.type);
    return [...area.items.values()].filter((i) => !type || i.type === type);
  });

  app.get('/api/v1/shop/items/:itemId', async (request) => itemOf(request.params.itemId));

  app.get('/api/v1/shop/inventory', async (request) => {
    const { user } = requireUser(state, request);
    return [...inventoryOf(area, user.id).values()].map((entry) => ({
      ...entry,
      item: area.items.get(entry.itemId) ?? null,
    }));
  });

  app.post('/api/v1/shop/equip', async (request) => {
    const { user } = requireUser(state, request);
    const type = slotType(request.body, USER_SLOTS);
    const item = itemOf(request.body.itemId);
    if (item.type !== type) fail(400, 'The item does not fit that slot', 'BAD_REQUEST');
    if (!owns(area, user.id, item.id)) fail(403, 'You do not own this item', 'NOT_OWNED');
    wear(user, type, item);
    return { message: 'Item equipped' };
  });

  app.post('/api/v1/shop/unequip', async (request) => {
    const { user } = requireUser(state, request);
    const type = slotType(request.body, USER_SLOTS);
    wear(user, type, null);
    return { message: 'Item unequipped' };
  });

  const ownedServer = (request, user) => {
    const server = servers.servers.get(request.params.serverId);
    if (!server) fail(404, 'Server not found', 'NOT_FOUND');
    if (server.ownerId !== user.id) fail(403, 'Only the owner decorates a server', 'FORBIDDEN');
    return server;
  };

  app.get('/api/v1/shop/server/:serverId/decorations', async (request) => {
    const { user } = requireUser(state, request);
    const server = servers.servers.get(request.params.serverId);
    if (!server) fail(404, 'Server not found', 'NOT_FOUND');
    if (!isMember(state, server.id, user.id)) fail(403, 'Not a member', 'FORBIDDEN');
    return serverDecorations(area, server.id);
  });

  app.post('/api/v1/shop/server/:serverId/equip', async (request) => {
    const { user } = requireUser(state, request);
    const server = ownedServer(request, user);
    const type = slotType(request.body, SERVER_SLOTS);
    const item = itemOf(request.body.itemId);
    if (item.type !== type) fail(400, 'The item does not fit that slot', 'BAD_REQUEST');
    if (!owns(area, user.id, item.id)) fail(403, 'You do not own this item', 'NOT_OWNED');
    area.servers.set(server.id, { ...area.servers.get(server.id), [SERVER_SLOTS[type]]: item.id });
    return serverDecorations(area, server.id);
  });

  app.post('/api/v1/shop/server/:serverId/unequip', async (request) => {
    const { user } = requireUser(state, request);
    const server = ownedServer(request, user);
    const type = slotType(request.body, SERVER_SLOTS);
    area.servers.set(server.id, { ...area.servers.get(server.id), [SERVER_SLOTS[type]]: null });
    return serverDecorations(area, server.id);
  });

  if (!testRoutesEnabled()) return;

  // Body: `email` and `itemId`; answers the inventory entry.
  app.post('/__test/shop/grant', async (request, reply) => {
    const user = findUserByEmail(state, request.body?.email);
    if (!user) return reply.code(404).send({ message: 'No such user' });
    const item = itemOf(request.body?.itemId);
    return grant(area, user.id, item.id);
  });
}
