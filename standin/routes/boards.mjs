// Board channels: posts of six kinds, poll votes (one per user, a second moves it) and
// checklist ticks. Every call needs a member of the channel's server; posting needs
// "send_messages"; editing and deleting a post are for its author or a holder of
// "manage_channels". Each change goes to the channel's room as a "board:*" event.
//
// Test-only: /__test/boards/seed-dashboard makes a server of N channels in M categories, of
// every kind, some at fixed cells, with a post of each kind on its boards.
import { acceptEmptyJson, fail, sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { emitToChannel } from '../lib/messages.mjs';
import { POST_TYPES, addPost, boardState, castVote, channelPosts, findPost, hasVotes, removePost, viewOf } from '../lib/boards.mjs';
import { hasRight, isMember, serverState } from '../lib/servers.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';
import { choiceField, intField, objectBody, textField, bad, has } from '../lib/validate.mjs';
import { seedDashboard } from '../lib/dashboardSeed.mjs';
import { findUserByEmail } from '../lib/users.mjs';

const MAX_TEXT = 5000;
const COLOUR = /^#[0-9a-fA-F]{6}$/;
const isAddress = (text) => typeof text === 'string' && text.length <= 2048 && (/^https?:\/\//i.test(text) || text.startsWith('/'));

function jsonList(content, what) {
  let value;
  try {
    value = JSON.parse(content);
  } catch {
    bad(`content must be a JSON list of ${what}`);
  }
  if (!Array.isArray(value)) bad(`content must be a JSON list of ${what}`);
  return value;
}

/** The content of a post of the type, checked; answers it as it is stored. */
function checkedContent(type, content) {
  if (type === 'TEXT' || type === 'STICKY') {
    if (content.length > MAX_TEXT) bad(`content must be at most ${MAX_TEXT} characters`);
    return content;
  }
  if (type === 'LINK') {
    if (content.length > 2048) bad('content must be at most 2048 characters');
    return content;
  }
  if (type === 'POLL') {
    const options = jsonList(content, 'options');
    if (options.length < 2 || options.length > 6 || !options.every((o) => typeof o === 'string' && o.trim() !== '' && o.length <= 200))
      bad('A poll needs 2 to 6 options');
    return JSON.stringify(options);
  }
  if (type === 'IMAGE') {
    let images;
    try {
      images = JSON.parse(content);
    } catch {
      images = content;
    }
    const list = Array.isArray(images) ? images : [images];
    if (list.length < 1 || list.length > 10 || !list.every(isAddress)) bad('An image post needs 1 to 10 image addresses');
    return JSON.stringify(list);
  }
  const items = jsonList(content, 'items');
  if (items.length < 1 || items.length > 20) bad('A checklist needs 1 to 20 items');
  return JSON.stringify(
    items.map((item) => {
      if (typeof item !== 'object' || item === null || typeof item.text !== 'string' || item.text.trim() === '' || item.text.length > 500)
        bad('Each checklist item needs its text');
      return { text: item.text, checked: item.checked === true };
    }),
  );
}

function rawText(body, key) {
  if (!has(body, key) || body[key] === undefined || body[key] === null) return undefined;
  if (typeof body[key] !== 'string') bad(`${key} must be text`);
  return body[key];
}

export default async function boards(app, { state }) {
  const servers = serverState(state);
  boardState(state);
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  acceptEmptyJson(app);

  /** The signed-in member and the board channel of the path. */
  const boardOf = (request) => {
    const { user } = requireUser(state, request);
    const server = servers.servers.get(request.params.serverId);
    if (!server) fail(404, 'Server not found', 'NOT_FOUND');
    if (!isMember(state, server.id, user.id)) fail(403, 'Not a member of this server', 'FORBIDDEN');
    const channel = servers.channels.get(request.params.channelId);
    if (!channel || channel.serverId !== server.id) fail(404, 'Channel not found', 'NOT_FOUND');
    if (channel.type !== 'BOARD') fail(400, 'Not a board channel', 'BAD_REQUEST');
    return { user, server, channel };
  };
  const postOf = (channel, postId) => {
    const post = findPost(state, channel.id, postId);
    if (!post) fail(404, 'Post not found', 'NOT_FOUND');
    return post;
  };
  const mayChange = (server, user, post) => {
    if (post.user.id !== user.id && !hasRight(state, server.id, user.id, 'manage_channels'))
      fail(403, 'Only the author may change this post', 'FORBIDDEN');
  };
  /** Sends the post to the room (without anyone's vote) and answers it as the actor sees it. */
  const publish = (channel, event, post, userId) => {
    emitToChannel(state, channel.id, event, { channelId: channel.id, post: viewOf(state, post) });
    return viewOf(state, post, userId);
  };

  const base = '/api/v1/servers/:serverId/channels/:channelId/board';

  app.get(base, async (request) => {
    const { user, channel } = boardOf(request);
    return channelPosts(state, channel.id).map((post) => viewOf(state, post, user.id));
  });

  app.post(base, async (request, reply) => {
    const { user, server, channel } = boardOf(request);
    if (!hasRight(state, server.id, user.id, 'send_messages')) fail(403, 'Missing permission: send_messages', 'FORBIDDEN');
    const body = objectBody(request);
    const type = choiceField(body, 'type', POST_TYPES, { required: true });
    const title = textField(body, 'title', { max: 200, nullable: true }) || null;
    const content = checkedContent(type, rawText(body, 'content') ?? '');
    const color = type === 'STICKY' ? (rawText(body, 'color') ?? '#FBBF24') : null;
    if (color && !COLOUR.test(color)) bad('color must be a colour like #FBBF24');
    const post = addPost(state, channel.id, user, { type, title, content, color });
    return reply.code(201).send(publish(channel, 'board:post_created', post, user.id));
  });

  app.patch(`${base}/:postId`, async (request) => {
    const { user, server, channel } = boardOf(request);
    const post = postOf(channel, request.params.postId);
    mayChange(server, user, post);
    const body = objectBody(request);
    const changes = {};
    if (has(body, 'title')) changes.title = textField(body, 'title', { max: 200, nullable: true }) || null;
    const content = rawText(body, 'content');
    if (content !== undefined) {
      changes.content = checkedContent(post.type, content);
      // Votes name options by place: a poll that has votes keeps every option it had.
      if (post.type === 'POLL' && hasVotes(state, post.id) && JSON.parse(changes.content).length < JSON.parse(post.content).length)
        fail(409, 'A poll with votes cannot lose an option', 'CONFLICT');
    }
    if (post.type === 'STICKY' && has(body, 'color')) {
      const color = rawText(body, 'color');
      if (!color || !COLOUR.test(color)) bad('color must be a colour like #FBBF24');
      changes.color = color;
    }
    Object.assign(post, changes);
    return publish(channel, 'board:post_updated', post, user.id);
  });

  app.delete(`${base}/:postId`, async (request) => {
    const { user, server, channel } = boardOf(request);
    const post = postOf(channel, request.params.postId);
    mayChange(server, user, post);
    removePost(state, channel.id, post.id);
    emitToChannel(state, channel.id, 'board:post_deleted', { channelId: channel.id, postId: post.id });
    return { message: 'Post deleted' };
  });

  app.post(`${base}/:postId/vote`, async (request) => {
    const { user, channel } = boardOf(request);
    const post = postOf(channel, request.params.postId);
    if (post.type !== 'POLL') bad('Only a poll takes votes');
    const options = JSON.parse(post.content).length;
    const optionIdx = intField(objectBody(request), 'optionIdx', { min: 0, max: options - 1, required: true });
    castVote(state, post.id, user.id, optionIdx);
    return publish(channel, 'board:vote_updated', post, user.id);
  });

  app.post(`${base}/:postId/check`, async (request) => {
    const { user, channel } = boardOf(request);
    const post = postOf(channel, request.params.postId);
    if (post.type !== 'CHECKLIST') bad('Only a checklist has items to tick');
    const items = JSON.parse(post.content);
    const itemIdx = intField(objectBody(request), 'itemIdx', { min: 0, max: items.length - 1, required: true });
    items[itemIdx].checked = !items[itemIdx].checked;
    post.content = JSON.stringify(items);
    return publish(channel, 'board:post_updated', post, user.id);
  });

  if (!testRoutesEnabled()) return;

  // Body: `email` (the owner), optional `memberEmails`, `channels` (1-3000), `categories`
  // (0-100), `name`. Answers { serverId, categories, channels }.
  app.post('/__test/boards/seed-dashboard', async (request) => {
    const body = objectBody(request);
    const account = (email) => {
      const user = typeof email === 'string' ? findUserByEmail(state, email) : undefined;
      if (!user) fail(404, `No such user: ${email}`, 'NOT_FOUND');
      return user;
    };
    const owner = account(body.email);
    const members = Array.isArray(body.memberEmails) ? body.memberEmails.map(account) : [];
    const channels = intField(body, 'channels', { min: 1, max: 3000, required: true });
    const categories = intField(body, 'categories', { min: 0, max: 100 }) ?? 0;
    const name = textField(body, 'name', { max: 100 }) || 'Dashboard';
    return seedDashboard(state, { owner, members, channels, categories, name });
  });
}
