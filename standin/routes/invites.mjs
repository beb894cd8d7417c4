// Invites of a server and joining through an invite code.
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import {
  EXPIRY,
  inviteProblem,
  isMember,
  joinWithCode,
  newInviteCode,
  newInviteId,
  serverState,
} from '../lib/servers.mjs';
import { intField, objectBody, choiceField } from '../lib/validate.mjs';

export default async function invites(app, { state }) {
  const area = serverState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  const memberServer = (request, user) => {
    const server = area.servers.get(request.params.serverId);
    if (!server) fail(404, 'Server not found', 'NOT_FOUND');
    if (!isMember(state, server.id, user.id)) fail(403, 'Not a member', 'FORBIDDEN');
    return server;
  };

  app.get('/api/v1/invites/:code', async (request) => {
    const invite = area.invites.get(request.params.code);
    const server = invite && area.servers.get(invite.serverId);
    if (!server) fail(404, 'Invite not found', 'NOT_FOUND');
    const { id, name, description, iconUrl, memberCount } = server;
    return {
      valid: inviteProblem(invite) === null,
      code: invite.code,
      server: { id, name, description, iconUrl, memberCount },
    };
  });

  app.post('/api/v1/invites/:code/join', async (request) =>
    joinWithCode(state, requireUser(state, request).user, request.params.code),
  );

  app.post('/api/v1/servers/:serverId/invites', async (request, reply) => {
    const { user } = requireUser(state, request);
    const server = memberServer(request, user);
    const body = objectBody(request, { optional: true });
    const expiresIn = choiceField(body, 'expiresIn', Object.keys(EXPIRY)) ?? 'never';
    const maxUses = intField(body, 'maxUses', { min: 1 });
    const ttl = EXPIRY[expiresIn];
    const invite = {
      id: newInviteId(),
      code: newInviteCode(area),
      serverId: server.id,
      createdBy: user.id,
      expiresAt: ttl === null ? null : new Date(Date.now() + ttl).toISOString(),
      maxUses: maxUses ?? null,
      uses: 0,
      createdAt: new Date().toISOString(),
    };
    area.invites.set(invite.code, invite);
    return reply.code(201).send(invite);
  });

  app.get('/api/v1/servers/:serverId/invites', async (request) => {
    const { user } = requireUser(state, request);
    const server = memberServer(request, user);
    return [...area.invites.values()].filter((i) => i.serverId === server.id);
  });

  app.delete('/api/v1/servers/:serverId/invites/:inviteId', async (request) => {
    const { user } = requireUser(state, request);
    const server = memberServer(request, user);
    const invite = [...area.invites.values()].find(
      (i) => i.id === request.params.inviteId && i.serverId === server.id,
    );
    if (!invite) fail(404, 'Invite not found', 'NOT_FOUND');
    if (server.ownerId !== user.id && invite.createdBy !== user.id) fail(403, 'Not allowed', 'FORBIDDEN');
    area.invites.delete(invite.code);
    return { message: 'Invite deleted' };
  });
}
