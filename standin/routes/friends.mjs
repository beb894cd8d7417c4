// Friends and friend requests. Requests go by user name; only the addressee answers one.
// Each side hears of what concerns it on its user room. The test control /__test/friends
// makes two users friends, or one user friends with many made-up users at once.
import { fail, sendError, acceptEmptyJson } from '../lib/errors.mjs';
import {
  addRequest,
  areFriends,
  endFriendship,
  friendState,
  friendsOf,
  friendshipOf,
  makeFriends,
  requestBetween,
  requestsOf,
} from '../lib/friends.mjs';
import { requireUser } from '../lib/guard.mjs';
import { emitToUser, liveStatus } from '../lib/realtime.mjs';
import { userCard } from '../lib/servers.mjs';
import { shopState, slotFields } from '../lib/shop.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail, findUserByUsername } from '../lib/users.mjs';
import { objectBody, textField } from '../lib/validate.mjs';

const MAX_CROWD = 5000;
const RING_IDS = ['deco-dragon-ring', 'deco-cosmic-portal', 'deco-ice-crystal', 'deco-lightning-crown'];
const PLATE_IDS = ['plate-flame', 'plate-aurora', 'plate-cosmic', 'plate-gold'];

export default async function friends(app, { state }) {
  const area = friendState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  const entriesOf = (user, onlineOnly) =>
    friendsOf(state, user.id)
      .map((id) => state.users.get(id))
      .filter((friend) => friend && (!onlineOnly || liveStatus(state, friend) !== 'OFFLINE'))
      .map((friend) => ({ id: friendshipOf(state, user.id, friend.id).id, friend: userCard(state, friend) }));

  const requestRecord = (request) => {
    const requester = state.users.get(request.requesterId);
    const addressee = state.users.get(request.addresseeId);
    return {
      ...request,
      requester: requester ? userCard(state, requester) : null,
      addressee: addressee ? userCard(state, addressee) : null,
    };
  };

  /** A pending request the signed-in user may answer: one addressed to them. */
  const answerable = (request, user) => {
    const found = area.requests.get(request.params.requestId);
    if (!found || found.addresseeId !== user.id) fail(404, 'Friend request not found', 'NOT_FOUND');
    return found;
  };

  app.get('/api/v1/friends', async (request) => entriesOf(requireUser(state, request).user, false));
  app.get('/api/v1/friends/online', async (request) => entriesOf(requireUser(state, request).user, true));
  app.get('/api/v1/friends/pending', async (request) =>
    requestsOf(state, requireUser(state, request).user.id).map(requestRecord),
  );

  app.post('/api/v1/friends/request', async (request, reply) => {
    const { user } = requireUser(state, request);
    const username = textField(objectBody(request), 'username', { required: true, max: 64 });
    const target = findUserByUsername(state, username);
    if (!target) fail(404, 'User not found', 'NOT_FOUND');
    if (target.id === user.id) fail(400, 'You cannot send a friend request to yourself', 'BAD_REQUEST');
    if (areFriends(state, user.id, target.id)) fail(409, 'You are already friends', 'ALREADY_FRIENDS');
    if (requestBetween(state, user.id, target.id)) fail(409, 'A friend request is already pending', 'REQUEST_PENDING');
    const record = requestRecord(addRequest(state, user.id, target.id));
    const { addressee: _addressee, ...announced } = record;
    await emitToUser(state, target.id, 'friend:request_received', announced);
    return reply.code(201).send(record);
  });

  app.post('/api/v1/friends/accept/:requestId', async (request) => {
    const { user } = requireUser(state, request);
    const found = answerable(request, user);
    const friendship = makeFriends(state, found.requesterId, user.id);
    const requester = state.users.get(found.requesterId);
    if (requester) {
      await emitToUser(state, requester.id, 'friend:request_accepted', { friend: userCard(state, user) });
      await emitToUser(state, user.id, 'friend:request_accepted', { friend: userCard(state, requester) });
    }
    return { id: friendship.id, friend: requester ? userCard(state, requester) : null };
  });

  app.post('/api/v1/friends/reject/:requestId', async (request) => {
    const { user } = requireUser(state, request);
    const found = answerable(request, user);
    area.requests.delete(found.id);
    // The sender's pages drop their "sent" mark, so they may ask again.
    await emitToUser(state, found.requesterId, 'friend:request_rejected', { requestId: found.id, userId: user.id });
    return { ok: true };
  });

  app.delete('/api/v1/friends/:userId', async (request, reply) => {
    const { user } = requireUser(state, request);
    const otherId = request.params.userId;
    if (!endFriendship(state, user.id, otherId)) fail(404, 'Friend not found', 'NOT_FOUND');
    await emitToUser(state, otherId, 'friend:removed', { userId: user.id });
    return reply.code(204).send();
  });

  if (!testRoutesEnabled()) return;

  // Body: `a` and `b`, the e-mail addresses of two different users; or `a` and `count` (1 to
  // 5000): that many made-up users, online and half of them (with `decorated`) wearing a ring
  // and a name plate, become a's friends. They go with the next reset.
  app.post('/__test/friends', async (request, reply) => {
    const a = findUserByEmail(state, request.body?.a);
    if (!a) return reply.code(404).send({ message: 'No such user' });
    const { count, decorated = false } = request.body ?? {};
    if (count !== undefined) {
      if (!Number.isInteger(count) || count < 1 || count > MAX_CROWD)
        return reply.code(400).send({ message: `count must be a whole number from 1 to ${MAX_CROWD}` });
      const shop = shopState(state);
      const start = friendsOf(state, a.id).length;
      for (let i = 0; i < count; i += 1) {
        const n = start + i;
        const id = `u-friend-${a.id}-${n}`;
        const user = { id, username: `pal_${a.username}_${n}`, email: `${id}@crowd.brivan.test`, displayName: `Pal ${n}` };
        user.fixedStatus = 'ONLINE';
        if (decorated && n % 2 === 0) {
          for (const itemId of [RING_IDS[n % RING_IDS.length], PLATE_IDS[(n >> 1) % PLATE_IDS.length]]) {
            const item = shop.items.get(itemId);
            if (item) Object.assign(user, slotFields(item.type, item));
          }
        }
        state.users.set(id, user);
        makeFriends(state, a.id, id);
      }
      return { added: count };
    }
    const b = findUserByEmail(state, request.body?.b);
    if (!b) return reply.code(404).send({ message: 'No such user' });
    if (a.id === b.id) return reply.code(400).send({ message: 'A user cannot befriend themselves' });
    return makeFriends(state, a.id, b.id);
  });
}
