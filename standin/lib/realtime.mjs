// The realtime endpoint: a socket.io server on the stand-in's own port. The
// handshake presents an access token in `auth.token`, checked like a Bearer
// token of the REST API. Each connection joins its user's room; the client's
// room, typing and presence events are carried out as a small server would, and
// everything a client emits is kept for the tests to read.
//
// Other areas plug in here: a check per room kind ("channel", "dm") that decides
// who may join such a room, and the users who see a user's presence (those who
// share a server or a friendship). A room is joined only by its members: a kind
// that no area has given a check is refused. A user's first connection announces
// their status, the last one's end announces OFFLINE.
import { Server } from 'socket.io';
import { isAllowedOrigin } from './app.mjs';
import { authState, onSessionEnd, resolveAccessToken } from './auth-state.mjs';
import { isDmMember } from './dms.mjs';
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

/** Sends an event to every connected user; nothing before the endpoint exists. */
export function broadcast(state, event, payload) {
  state.realtimeIo?.emit(event, payload);
}

/** Sends a server event to every connection of a user; answers how many received it. */
export async function emitToUser(state, userId, event, payload) {
  const io = state.realtimeIo;
  if (!io) return 0;
  const target = io.to(userRoom(userId));
  const delivered = (await target.fetchSockets()).length;
  target.emit(event, payload);
  return delivered;
}

const text = (value) => (typeof value === 'string' && value !== '' ? value : null);

// Hooks of the other areas; kept apart from the realtime state so a reset leaves them.
// DM rooms follow DM membership; channel rooms follow the servers area's check.
function hooks(state) {
  state.realtimeHooks ??= {
    roomChecks: new Map([['dm', (userId, id) => isDmMember(state, id, userId)]]),
    audiences: [],
    clientEvents: [], // [event, handle(userId, payload)]
    offline: [], // handle(userId), when the user's last connection ended
  };
  return state.realtimeHooks;
}

/** Lets only the users `allowed(userId, id)` answers true for join rooms "<kind>:<id>". */
export function setRoomCheck(state, kind, allowed) {
  hooks(state).roomChecks.set(kind, allowed);
}

/** Whether a user may join the room "<kind>:<id>"; a kind without a check is refused. */
export function mayJoinRoom(state, kind, userId, id) {
  const check = hooks(state).roomChecks.get(kind);
  return check ? check(userId, id) === true : false;
}

/** Adds a source of the users who see a user's presence: `audience(userId)` answers user ids. */
export function addPresenceAudience(state, audience) {
  hooks(state).audiences.push(audience);
}

/** Lets an area act on an event clients send: `handle(userId, payload)` for each one received. */
export function onClientEvent(state, event, handle) {
  hooks(state).clientEvents.push([event, handle]);
}

/** Lets an area act when a user's last connection ends: `handle(userId)`. */
export function onUserOffline(state, handle) {
  hooks(state).offline.push(handle);
}

function presenceAudience(state, userId) {
  const ids = new Set([userId]);
  for (const audience of hooks(state).audiences) for (const id of audience(userId)) ids.add(id);
  return [...ids];
}

const socketsOf = (state, userId) =>
  state.realtimeIo
    ? [...state.realtimeIo.of('/').sockets.values()].filter((s) => s.data.userId === userId)
    : [];

/** True while the user has at least one connection. */
export const isOnline = (state, userId) => socketsOf(state, userId).length > 0;

/**
 * The status others see: the user's chosen one while connected, else OFFLINE. Made-up users of
 * the test controls, who never connect, carry a fixed one.
 */
export function liveStatus(state, user) {
  if (user.fixedStatus) return user.fixedStatus;
  return isOnline(state, user.id) ? (user.status ?? 'ONLINE') : 'OFFLINE';
}

/** Sends an event to every connection of the named users; nothing before the endpoint exists. */
export function emitToUsers(state, userIds, event, payload) {
  const rooms = [...new Set(userIds)].map(userRoom);
  if (!state.realtimeIo || rooms.length === 0) return;
  state.realtimeIo.to(rooms).emit(event, payload);
}

/** Sends an event to every connection in a room; nothing before the endpoint exists. */
export function emitToRoom(state, room, event, payload) {
  if (!state.realtimeIo) return;
  state.realtimeIo.to(room).emit(event, payload);
}

/** Takes every connection of a user out of the named rooms (after they lost the right to them). */
export function leaveRooms(state, userId, rooms) {
  for (const socket of socketsOf(state, userId)) for (const room of rooms) socket.leave(room);
}

/** A presence event to the user and everyone who sees their presence. */
export function emitPresence(state, userId, event, payload) {
  emitToUsers(state, presenceAudience(state, userId), event, payload);
}

export function attachRealtime(httpServer, state) {
  const auth = authState(state);
  const live = realtimeState(state);
  const io = new Server(httpServer, {
    cors: { origin: (origin, done) => done(null, isAllowedOrigin(origin)), credentials: true },
    allowRequest: (request, done) => done(live.down ? 'realtime is down' : null, !live.down),
  });
  state.realtimeIo = io;
  // A connection lives no longer than the session whose token opened it.
  onSessionEnd(auth, (sessionId) => {
    if (state.realtimeIo !== io) return;
    for (const socket of io.of('/').sockets.values())
      if (socket.data.sessionId === sessionId) socket.disconnect(true);
  });

  io.use((socket, next) => {
    const found = resolveAccessToken(auth, socket.handshake.auth?.token);
    const user = found ? state.users.get(found.userId) : undefined;
    live.handshakes.push({ userId: user?.id ?? null, accepted: !!user, at: Date.now() });
    if (!user) return next(new Error('Unauthorized'));
    socket.data.userId = user.id;
    socket.data.sessionId = found.sessionId;
    next();
  });

  io.on('connection', (socket) => {
    const userId = socket.data.userId;
    socket.join(userRoom(userId));
    socket.onAny((event, payload) => {
      live.emitted.push({ userId, event, payload: payload ?? null, at: Date.now() });
    });
    if (socketsOf(state, userId).length === 1) {
      const user = state.users.get(userId);
      if (user) emitPresence(state, userId, 'user:status', { userId, status: user.status ?? 'ONLINE' });
    }

    socket.on('disconnect', () => {
      const user = state.users.get(userId);
      if (!user || isOnline(state, userId)) return;
      for (const handle of hooks(state).offline) handle(userId);
      const hadActivity = !!user.currentActivity;
      delete user.currentActivity;
      delete user.currentActivityDetails;
      emitPresence(state, userId, 'user:status', { userId, status: 'OFFLINE' });
      if (hadActivity) emitPresence(state, userId, 'user:activity', { userId, activity: null, details: null });
    });

    for (const [event, [field, prefix, action]] of Object.entries(ROOM_EVENTS)) {
      socket.on(event, (payload) => {
        const id = text(payload?.[field]);
        if (!id) return;
        if (action === 'leave') socket.leave(`${prefix}:${id}`);
        else if (mayJoinRoom(state, prefix, userId, id)) socket.join(`${prefix}:${id}`);
      });
    }

    for (const [event, handle] of hooks(state).clientEvents) {
      socket.on(event, (payload) => handle(userId, payload));
    }

    // Typing reaches a channel's room only from a socket that is in it.
    for (const event of ['typing:start', 'typing:stop']) {
      socket.on(event, (payload) => {
        const channelId = text(payload?.channelId);
        const user = state.users.get(userId);
        if (!channelId || !user || !socket.rooms.has(`channel:${channelId}`)) return;
        socket.to(`channel:${channelId}`).emit(event, { channelId, username: user.username });
      });
    }

    socket.on('presence:update', (payload) => {
      const user = state.users.get(userId);
      if (!user || !STATUSES.includes(payload?.status)) return;
      user.status = payload.status;
      emitPresence(state, userId, 'user:status', { userId, status: payload.status });
    });

    socket.on('presence:activity', (payload) => {
      const user = state.users.get(userId);
      if (!user) return;
      const activity = text(payload?.activity);
      const details = text(payload?.details);
      if (activity) user.currentActivity = activity;
      else delete user.currentActivity;
      if (details) user.currentActivityDetails = details;
      else delete user.currentActivityDetails;
      emitPresence(state, userId, 'user:activity', { userId, activity, details });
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
