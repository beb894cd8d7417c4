// The realtime endpoint on the stand-in's port, and its test-only controls under
// /__test/realtime: push any event to a user, a room or everyone; read what the
// clients emitted and which handshakes were accepted; see who is connected and
// in which rooms; drop every connection, or take the endpoint down and up again.
import { attachRealtime, realtimeState, userRoom } from '../lib/realtime.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { findUserByEmail } from '../lib/users.mjs';

export default async function realtime(app, { state }) {
  const endpoint = attachRealtime(app.server, state);
  const live = realtimeState(state);
  app.addHook('preClose', async () => endpoint.close());
  if (!testRoutesEnabled()) return;

  // A user named by `email` or `userId`; undefined when neither names one.
  const userOf = (query = {}) =>
    query.email
      ? findUserByEmail(state, query.email)
      : query.userId
        ? state.users.get(query.userId)
        : undefined;
  const filterByUser = (query, list) => {
    if (!query.email && !query.userId) return list;
    const user = userOf(query);
    return user ? list.filter((entry) => entry.userId === user.id) : [];
  };

  // Body: `event`, `payload`, and `to`: { email | userId | room } (everyone when absent).
  app.post('/__test/realtime/push', async (request, reply) => {
    const { event, payload, to = {} } = request.body ?? {};
    if (typeof event !== 'string' || event === '')
      return reply.code(400).send({ message: 'No event' });
    let target = endpoint.io;
    if (to.room) target = endpoint.io.to(String(to.room));
    else if (to.email || to.userId) {
      const user = userOf(to);
      if (!user) return reply.code(404).send({ message: 'No such user' });
      target = endpoint.io.to(userRoom(user.id));
    }
    const delivered = (await target.fetchSockets()).length;
    if (payload === undefined) target.emit(event);
    else target.emit(event, payload);
    return { delivered };
  });

  // Query: `email` or `userId`, and `event`.
  app.get('/__test/realtime/emitted', async (request) => {
    const { event } = request.query;
    return filterByUser(request.query, live.emitted).filter(
      (entry) => !event || entry.event === event,
    );
  });

  app.delete('/__test/realtime/emitted', async () => {
    live.emitted.length = 0;
    return { ok: true };
  });

  app.get('/__test/realtime/handshakes', async (request) =>
    filterByUser(request.query, live.handshakes),
  );

  app.get('/__test/realtime/sockets', async (request) => {
    const sockets = await endpoint.io.fetchSockets();
    return filterByUser(
      request.query,
      sockets.map((socket) => ({
        id: socket.id,
        userId: socket.data.userId,
        rooms: [...socket.rooms].filter((room) => room !== socket.id).sort(),
      })),
    );
  });

  // Body: `down` (true keeps refusing connections until /up).
  app.post('/__test/realtime/drop', async (request) => {
    endpoint.drop({ down: request.body?.down === true });
    return { down: live.down };
  });

  app.post('/__test/realtime/up', async () => {
    endpoint.up();
    return { down: false };
  });
}
