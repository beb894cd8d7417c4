// The realtime endpoint: a socket.io server on the stand-in's own port. The
// handshake presents an access token in `auth.token`, checked like a Bearer
// token of the REST API. Each connection joins its user's room; the client's
// room, typing and presence events are carried out as a small server would, and
// everything a client emits is kept for the tests to read.
import { Server } from 'socket.io';
import { isAllowedOrigin } from './app.mjs';
import { authState, resolveAccessToken } from './auth-state.mjs';
import { onReset } from './testing.mjs';

export const STATUSES = ['ONLINE', 'IDLE', 'DO_NOT_DISTURB', 'IN_GAME', 'OFFLINE'];
export const userRoom = (userId) => `user:${userId}`;

const ROOM_EVENTS = {
  'channel:join': ['channelId', 'channel', 'join'],
  'channel:leave': ['channelId', 'channel', 'leave'],
  'dm:join': ['dmChannelId', 'dm', 'join'],
  'dm:leave': ['dmChannelId', 'dm', 'leave'],
};

function freshRealtime() {
  return {
    down: false, // while true every transport request is refused, so clients keep retrying
    emitted: [], // { userId, event, payload, at }
    handshakes: [], // { userId | null, accepted, at }
  };
}

/** The realtime area of the state, created on first use and reset with the stand-in. */
export function realtimeState(state) {
  if (!state.realtime) {
    state.realtime = freshRealtime();
    onReset(state, () => Object.assign(state.realtime, freshRealtime()));
  }
  return state.realtime;
}

// The socket.io server of each stand-in, for areas that push events of their own.
const endpoints = new WeakMap();

/** Sends an event to every connected user; nothing while the endpoint is not attached. */
export function broadcast(state, event, payload) {
  endpoints.get(state)?.emit(event, payload);
}

const text = (value) => (typeof value === 'string' && value !== '' ? value : null);

export function attachRealtime(httpServer, state) {
  const auth = authState(state);
  const live = realtimeState(state);
  const io = new Server(httpServer, {
    cors: { origin: (origin, done) => done(null, isAllowedOrigin(origin)), credentials: true },
    allowRequest: (request, done) => done(live.down ? 'realtime is down' : null, !live.down),
  });
  endpoints.set(state, io);

  io.use((socket, next) => {
    const found = resolveAccessToken(auth, socket.handshake.auth?.token);
    const user = found ? state.users.get(found.userId) : undefined;
    live.handshakes.push({ userId: user?.id ?? null, accepted: !!user, at: Date.now() });
    if (!user) return next(new Error('Unauthorized'));
    socket.data.userId = user.id;
    next();
  });

  io.on('connection', (socket) => {
    const userId = socket.data.userId;
    socket.join(userRoom(userId));
    socket.onAny((event, payload) => {
      live.emitted.push({ userId, event, payload: payload ?? null, at: Date.now() });
    });

    for (const [event, [field, prefix, action]] of Object.entries(ROOM_EVENTS)) {
      socket.on(event, (payload) => {
        const id = text(payload?.[field]);
        if (!id) return;
        if (action === 'join') socket.join(`${prefix}:${id}`);
        else socket.leave(`${prefix}:${id}`);
      });
    }

    for (const event of ['typing:start', 'typing:stop']) {
      socket.on(event, (payload) => {
        const channelId = text(payload?.channelId);
        const user = state.users.get(userId);
        if (!channelId || !user) return;
        socket.to(`channel:${channelId}`).emit(event, { channelId, username: user.username });
      });
    }

    socket.on('presence:update', (payload) => {
      const user = state.users.get(userId);
      if (!user || !STATUSES.includes(payload?.status)) return;
      user.status = payload.status;
      io.emit('user:status', { userId, status: payload.status });
    });

    socket.on('presence:activity', (payload) => {
      io.emit('user:activity', {
        userId,
        activity: text(payload?.activity),
        details: text(payload?.details),
      });
    });
  });

  return {
    io,
    /** Ends every connection now; with `down`, refuses new ones until `up`. */
    drop({ down = false } = {}) {
      live.down = down;
      // Closing the transports (not the sockets) is a lost connection: clients reconnect.
      for (const client of Object.values(io.engine.clients)) client.close();
    },
    up() {
      live.down = false;
    },
    close() {
      io.disconnectSockets(true);
      io.engine.close();
    },
  };
}
