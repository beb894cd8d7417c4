// The shop's catalogue, bundles, purchases and gifts, the inventory, and equipping items on the
// user and on a server the user owns. Every price is set here, with the plan's shop discount;
// the client's figure is never trusted. Every change of what a user wears is pushed to every
// connected user as "user:decorations_updated". Test-only: /__test/shop/grant gives an item to
// an account, /__test/shop/catalogue grows the catalogue for the benchmark.
import { debitVelm, limitsOf, planOf, refusePlan } from '../lib/billing.mjs';
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { areFriends } from '../lib/friends.mjs';
import { requireUser } from '../lib/guard.mjs';
import { broadcast } from '../lib/realtime.mjs';
import { isMember, serverState, userCard } from '../lib/servers.mjs';
import {
  SERVER_SLOTS,
  USER_SLOTS,
  discounted,
  grant,
  growCatalogue,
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

  const discountOf = (user) => limitsOf(state, user.id).shopDiscountPercent;

  // What the user pays for the item now; refuses what cannot be bought at all.
  const priceFor = (user, item) => {
    if (item.isOrbelsExclusive && planOf(state, user.id) === 'FREE') refusePlan('orbelsExclusive');
    const price = discounted(item.velmPrice, discountOf(user));
    if (price === null) fail(400, 'This item is not for sale', 'NOT_FOR_SALE');
    return price;
  };

  app.get('/api/v1/shop/discount', async (request) => {
    const { user } = requireUser(state, request);
    return { discountPercent: discountOf(user) };
  });

  app.get('/api/v1/shop/bundles', async (request) => {
    requireUser(state, request);
    return [...area.bundles.values()];
  });

  app.post('/api/v1/shop/purchase/:itemId', async (request) => {
    const { user } = requireUser(state, request);
    const item = itemOf(request.params.itemId);
    if (owns(area, user.id, item.id)) fail(409, 'You already own this item', 'ALREADY_OWNED');
    const price = priceFor(user, item);
    const balance = debitVelm(state, user.id, price, `Purchased ${item.name}`);
    return { message: 'Item purchased', entry: grant(area, user.id, item.id), balance };
  });

  app.post('/api/v1/shop/purchase-bundle/:bundleId', async (request) => {
    const { user } = requireUser(state, request);
    const bundle = text(request.params.bundleId) ? area.bundles.get(request.params.bundleId) : undefined;
    if (!bundle) fail(404, 'Bundle not found', 'NOT_FOUND');
    const missing = bundle.items.map((entry) => entry.itemId).filter((id) => !owns(area, user.id, id));
    if (missing.length === 0) fail(409, 'You already own everything in this bundle', 'ALREADY_OWNED');
    const price = discounted(bundle.velmPrice, discountOf(user));
    const balance = debitVelm(state, user.id, price, `Purchased ${bundle.name}`);
    for (const id of missing) grant(area, user.id, id);
    return { message: 'Bundle purchased', balance };
  });

  app.post('/api/v1/shop/gift/:itemId', async (request) => {
    const { user } = requireUser(state, request);
    const item = itemOf(request.params.itemId);
    const receiverId = text(request.body?.receiverId);
    const receiver = receiverId ? state.users.get(receiverId) : undefined;
    if (!receiver) fail(404, 'Receiver not found', 'NOT_FOUND');
    if (receiver.id === user.id) fail(400, 'A gift goes to someone else', 'BAD_REQUEST');
    if (!areFriends(state, user.id, receiver.id)) fail(403, 'Gifts go to friends only', 'NOT_FRIENDS');
    const message = request.body?.message;
    if (message !== undefined && (typeof message !== 'string' || message.length > 200)) {
      fail(400, 'message must be a text of at most 200 characters', 'BAD_REQUEST');
    }
    if (owns(area, receiver.id, item.id)) fail(409, 'They already own this item', 'ALREADY_OWNED');
    const price = priceFor(user, item);
    const balance = debitVelm(state, user.id, price, `Gift of ${item.name} to ${receiver.username}`);
    grant(area, receiver.id, item.id);
    const gift = {
      id: `gift-${area.gifts.length + 1}-${Date.now().toString(36)}`,
      itemId: item.id,
      senderId: user.id,
      receiverId: receiver.id,
      message: message || null,
      createdAt: new Date().toISOString(),
    };
    area.gifts.push(gift);
    return { message: 'Gift sent', balance };
  });

  const giftView = (gift) => {
    const card = (id) => (state.users.get(id) ? userCard(state, state.users.get(id)) : null);
    return { ...gift, item: area.items.get(gift.itemId) ?? null, sender: card(gift.senderId), receiver: card(gift.receiverId) };
  };

  app.get('/api/v1/shop/gifts/received', async (request) => {
    const { user } = requireUser(state, request);
    return area.gifts.filter((g) => g.receiverId === user.id).reverse().map(giftView);
  });

  app.get('/api/v1/shop/gifts/sent', async (request) => {
    const { user } = requireUser(state, request);
    return area.gifts.filter((g) => g.senderId === user.id).reverse().map(giftView);
  });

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

  // Body: `count`, the catalogue's size (the seeded items stay); a reset brings the seed back.
  app.post('/__test/shop/catalogue', async (request) => {
    const count = request.body?.count;
    if (!Number.isInteger(count) || count < 0 || count > 20_000) fail(400, 'count must be 0 to 20000', 'BAD_REQUEST');
    return { count: growCatalogue(area, count) };
  });
}
