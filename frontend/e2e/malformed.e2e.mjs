// Malformed realtime payloads against the running app: every server event (and the matchmaking
// page's own "matchmaking:room_ready") pushed in each broken form, one event's forms as a batch.
// After each batch no region shows its failure text, the page thread never stood still for long,
// nothing of a record with a broken required field is listed, and a message the user sends
// still appears. A batch that fails is pushed again one form at a time to name the culprit.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import {
  composer,
  freshAccount,
  ok,
  openChannel,
  row,
  send,
  sharedServer,
} from './support/chat.mjs';
import { screenshot, test, waitUntil } from './support/harness.mjs';

/** The server events the app binds, read from its event table. */
async function serverEvents() {
  const source = await readFile(new URL('../realtime/events.ts', import.meta.url), 'utf8');
  const table = source.slice(source.indexOf('SERVER_EVENTS'), source.indexOf('] as const'));
  return [...table.matchAll(/'([a-z_:]+)'/g)].map((match) => match[1]);
}
const MEGABYTE = 'x'.repeat(1_000_000);
const STALL_MS = 200;

function deeplyNested(depth) {
  let value = { end: true };
  for (let i = 0; i < depth; i += 1) value = { next: value };
  return value;
}

/** The forms a whole payload takes. */
const WHOLE = [
  ['null', null],
  ['a number', 42],
  ['a string', 'payload'],
  ['an array', [1, 2, 3]],
  ['deep nesting', deeplyNested(1000)],
  ['a 1 MB string', MEGABYTE],
];

/** The forms one field takes. */
const FIELD = [
  ['an object', { wrong: true }],
  ['a number', 7],
  ['1e308', 1e308],
  ['-1e308', -1e308],
  ['a date that is not a date', 'not a date'],
  ['an array of nulls', [null, null, null]],
  ['a 20,000-item array', Array(20_000).fill(0)],
];

/** Fields whose text is also sent a megabyte long. */
const LONG_TEXT_EVENTS = new Set([
  'message:new',
  'server:channel_created',
  'server:category_updated',
  'board:post_updated',
  'dm:new',
]);

const at = () => new Date().toISOString();
const author = {
  id: 'u-kestrel',
  username: 'kestrel',
  displayName: 'Kestrel',
  avatarUrl: '/a.png',
};
const message = (id) => ({
  id,
  userId: 'u-kestrel',
  user: author,
  content: `marker ${id}`,
  type: null,
  attachments: [{ url: '/files/a.txt', name: 'a.txt', size: 3, mimeType: 'text/plain' }],
  reactions: { '👍': ['u-kestrel'] },
  replyTo: { user: { username: 'kestrel' }, content: 'earlier' },
  isDeleted: false,
  editedAt: null,
  isPinned: false,
  createdAt: at(),
});
const channel = (ctx, id) => ({
  id,
  serverId: ctx.serverId,
  name: `marker ${id}`,
  type: 'TEXT',
  topic: 'a topic',
  icon: '💬',
  position: 5,
  colSpan: 3,
  minHeight: 160,
  gridRow: null,
  gridCol: null,
});
const post = (id) => ({
  id,
  type: 'TEXT',
  title: `marker ${id}`,
  content: 'text',
  user: { id: 'u-kestrel', username: 'kestrel' },
  createdAt: at(),
  _voteCount: { 0: 1 },
});
const user = (id) => ({ ...author, id, status: 'ONLINE' });

/** A valid payload of each event, naming the open server, channel and conversation. */
function template(event, ctx, id) {
  const c = ctx.channelId;
  const s = ctx.serverId;
  const table = {
    'message:new': { channelId: c, message: message(id) },
    'message:edited': { channelId: c, message: message(ctx.heldMessageId) },
    'message:deleted': { channelId: c, messageId: ctx.heldMessageId },
    'message:reaction': { channelId: c, messageId: ctx.heldMessageId, reactions: { '🔥': ['u1'] } },
    'message:slowmode': { remainingSeconds: 0 },
    'message:pinned': {
      channelId: c,
      message: { id: ctx.heldMessageId, pinnedAt: at(), pinnedById: 'u1' },
    },
    'message:unpinned': { channelId: c, message: { id: ctx.heldMessageId } },
    'typing:start': { channelId: c, username: 'kestrel' },
    'typing:stop': { channelId: c, username: 'kestrel' },
    'dm:new': { dmChannelId: ctx.dmId, message: message(id) },
    'dm:member_added': { dmChannelId: ctx.dmId, member: { userId: id, username: 'kestrel' } },
    'dm:channel_created': { dmChannelId: ctx.dmId },
    'dm:member_removed': { dmChannelId: ctx.dmId, userId: 'u-nobody' },
    'dm:message_deleted': {
      dmChannelId: ctx.dmId,
      messageId: 'm-nobody',
      lastMessage: { content: 'last', createdAt: at() },
    },
    'dm:call_start': { dmChannelId: ctx.dmId, callerId: 'u-kestrel' },
    'dm:call_accept': { dmChannelId: ctx.dmId },
    'dm:call_reject': { dmChannelId: ctx.dmId },
    'dm:call_end': { dmChannelId: ctx.dmId },
    'user:status': { userId: ctx.me, status: 'ONLINE' },
    'user:activity': { userId: ctx.me, activity: 'Playing', details: 'a game' },
    'user:decorations_updated': {
      userId: ctx.me,
      decorations: { activeNamePlateId: null, activeNamePlate: null },
    },
    'user:profile_updated': { userId: ctx.me, profile: { bio: 'unchanged', bannerUrl: null } },
    'friend:request_received': {
      id,
      requesterId: 'u-kestrel',
      addresseeId: ctx.me,
      requester: user('u-kestrel'),
      createdAt: at(),
    },
    'friend:request_accepted': { friend: user(id) },
    'friend:request_rejected': { requestId: id, userId: 'u-nobody' },
    'friend:removed': { userId: 'u-nobody' },
    'voice:user_joined': { channelId: ctx.voiceId, userId: 'u-kestrel' },
    'voice:user_left': { channelId: ctx.voiceId, userId: 'u-kestrel' },
    'voice:user_moved': { userId: 'u-kestrel', fromChannelId: ctx.voiceId, toChannelId: c },
    'voice:user_kicked': { channelId: ctx.voiceId, userId: 'u-kestrel' },
    'voice:user_server_muted': { userId: 'u-kestrel' },
    'voice:participants_updated': { channelId: ctx.voiceId, participants: ['u-kestrel'] },
    'voice:merge:vote_request': {
      mergeId: id,
      initiator: { id: 'u-kestrel', username: 'kestrel' },
      sourceServer: { name: 'Other' },
      sourceChannel: { name: 'Lounge' },
      targetChannel: { id: ctx.voiceId },
      targetParticipantCount: 2,
      expiresAt: at(),
    },
    'voice:merge:vote_update': { mergeId: id, acceptCount: 1, rejectCount: 0, totalNeeded: 2 },
    'voice:merge:started': {
      mergeId: id,
      livekitRoom: 'room',
      tokenMap: { 'u-kestrel': { token: 't' } },
      participants: ['u-kestrel'],
    },
    'voice:merge:rejected': { mergeId: id },
    'voice:merge:expired': { mergeId: id },
    'voice:merge:ended': { mergeId: id, returnTokenMap: { 'u-kestrel': { token: 't' } } },
    'voice:merge:user_joined': { userId: 'u-kestrel', username: 'kestrel' },
    'voice:merge:user_left': { userId: 'u-kestrel' },
    'lfg:post_created': { id, title: 'a post' },
    'lfg:post_updated': { id, title: 'a post' },
    'lfg:post_closed': { postId: id },
    'lfg:application_accepted': { targetUserId: 'u-nobody' },
    'lfg:team_ready': { memberIds: ['u-nobody'] },
    'matchmaking:match_found': {
      matchId: id,
      game: 'lol',
      region: 'TR',
      playerIds: ['u-nobody'],
      players: [{ userId: 'u-nobody', username: 'n', ready: false }],
    },
    'matchmaking:ready_update': { userId: 'u-nobody' },
    'matchmaking:all_ready': { playerIds: ['u-nobody'] },
    'matchmaking:queue_update': { game: 'lol', count: 3 },
    'matchmaking:party_invite': {
      partyId: id,
      leaderId: 'u-kestrel',
      members: ['u-kestrel'],
      invitedBy: author,
    },
    'matchmaking:party_updated': { partyId: id, leaderId: 'u-kestrel', members: ['u-kestrel'] },
    'matchmaking:party_queued': { partyId: id, entry: { userId: 'u-kestrel', game: 'lol' } },
    'matchmaking:room_ready': { playerIds: ['u-nobody'], roomId: id, dmChannelId: ctx.dmId },
    'matchmaking:match_cancelled': {
      matchId: id,
      leftBy: { id: 'u-kestrel', username: 'kestrel', displayName: null },
      status: 'queuing',
      entry: { userId: 'u-kestrel', game: 'lol' },
    },
    'matchmaking:queue_cancelled': {
      partyId: id,
      by: { id: 'u-kestrel', username: 'kestrel', displayName: null },
      reason: 'cancelled',
    },
    'payment:success': { type: 'velm', velmAmount: 1, checkoutId: id },
    'payment:failed': { reason: 'declined', checkoutId: id },
    'payment:subscription_cancelled': { currentPeriodEnd: at() },
    'payment:subscription_expired': {},
    'server:channel_created': { serverId: s, channel: channel(ctx, id) },
    'server:channel_updated': { serverId: s, channel: channel(ctx, ctx.channelId) },
    'server:channel_deleted': { serverId: s, channelId: 'c-nobody' },
    'server:channels_reordered': {
      serverId: s,
      updates: [{ id: ctx.channelId, position: 0, colSpan: 3, minHeight: 160 }],
    },
    'server:category_created': {
      serverId: s,
      category: { id, name: `marker ${id}`, position: 1 },
    },
    'server:category_updated': {
      serverId: s,
      category: { id: 'k-nobody', name: 'Category', color: '#fff', position: 1 },
    },
    'server:category_deleted': { serverId: s, categoryId: 'k-nobody' },
    'server:member_joined': { serverId: s, userId: 'u-nobody' },
    'server:member_left': { serverId: s, userId: 'u-nobody' },
    'board:post_created': { channelId: ctx.boardId, post: post(id) },
    'board:post_updated': { channelId: ctx.boardId, post: post('p-nobody') },
    'board:post_deleted': { channelId: ctx.boardId, postId: 'p-nobody' },
    'board:vote_updated': { channelId: ctx.boardId, post: post('p-nobody') },
  };
  assert.ok(event in table, `no payload for ${event}`);
  return table[event];
}

const isRecord = (v) => typeof v === 'object' && v !== null && !Array.isArray(v);

/**
 * The broken forms of one event: the whole payload, then each field (and each field of a record
 * it carries) in each form. Each form has ids of its own, and a marker text where one shows.
 */
function formsOf(event, ctx) {
  const forms = WHOLE.map(([what, payload]) => ({ what: `the payload as ${what}`, payload }));
  let serial = 0;
  const fresh = () => `bad-${event.replace(/:/g, '-')}-${(serial += 1)}`;
  const base = template(event, ctx, 'probe');
  const paths = [];
  for (const [key, value] of Object.entries(base)) {
    paths.push([key]);
    if (isRecord(value)) for (const inner of Object.keys(value)) paths.push([key, inner]);
  }
  for (const path of paths) {
    const kinds = [...FIELD];
    if (LONG_TEXT_EVENTS.has(event)) kinds.push(['a 1 MB string', MEGABYTE]);
    for (const [what, broken] of kinds) {
      const id = fresh();
      const payload = structuredClone(template(event, ctx, id));
      let target = payload;
      for (const key of path.slice(0, -1)) target = target[key];
      target[path.at(-1)] = broken;
      // A text that is no date is broken only where a date (or no text) belongs: as an id or a
      // name it is a valid one (a call it names would ring).
      const was = path.reduce((value, key) => value?.[key], base);
      if (broken === 'not a date' && typeof was === 'string' && Number.isNaN(Date.parse(was)))
        continue;
      // A wait of seven seconds is a real slow mode, not a broken one.
      if (event === 'message:slowmode' && broken === 7) continue;
      forms.push({
        what: `${path.join('.')} as ${what}`,
        payload,
        id,
        path: path.join('.'),
        broken,
      });
    }
  }
  return forms;
}

/**
 * Whether a "message:new" form must leave nothing listed: the message itself, its id, author,
 * time or channel broken (a short text still is an id), or its text a megabyte long.
 */
const ID_PATHS = new Set(['message.id', 'message.userId', 'channelId']);
function mustNotShow(event, form) {
  if (event !== 'message:new' || form.path === undefined) return false;
  const validId = typeof form.broken === 'string' && form.broken.length <= 128;
  if (ID_PATHS.has(form.path)) return !validId;
  if (form.path === 'message' || form.path === 'message.createdAt') return true;
  return form.path === 'message.content' && form.broken === MEGABYTE;
}

async function startWatchdog(page) {
  await page.evaluate(() => {
    window.__longestStall = 0;
    let last = performance.now();
    setInterval(() => {
      const now = performance.now();
      window.__longestStall = Math.max(window.__longestStall, now - last - 50);
      last = now;
    }, 50);
  });
}

const takeStall = (page) =>
  page.evaluate(() => {
    const longest = window.__longestStall;
    window.__longestStall = 0;
    return longest;
  });

const failedRegions = (page) => page.locator('.region-failed, .app-failed').count();

/** What went wrong after a batch, or an empty list. */
async function problemsAfter(page, event, forms, sent) {
  // Let the last arrivals land (a burst of messages is drawn once a frame).
  await page.waitForTimeout(150);
  const problems = [];
  const stall = await takeStall(page);
  if (stall > STALL_MS) problems.push(`the page thread stood still for ${Math.round(stall)} ms`);
  if ((await failedRegions(page)) > 0) problems.push('a region shows its failure text');
  for (const form of forms) {
    if (!form.id || !mustNotShow(event, form)) continue;
    const marker = new RegExp(`^marker ${form.id}$`);
    if ((await page.locator('.message-text', { hasText: marker }).count()) > 0)
      problems.push(`${form.what}: its message is listed`);
  }
  if (problems.length === 0 && sent) {
    await send(page, sent);
    await row(page, sent)
      .waitFor({ timeout: 10_000 })
      .catch(() => {
        problems.push('a message the user sent did not appear');
      });
  }
  return problems;
}

/** Opens the app with the channel open and the watchdog running; answers the push and reopen. */
async function malformedSetup(page, context, baseUrl, { dashboard = false } = {}) {
  const owner = await freshAccount('malformed');
  const shared = await sharedServer(owner, []);
  const serverId = shared.server.id;
  const made = async (name, type) =>
    ok('POST', `/api/v1/servers/${serverId}/channels`, { name, type }, owner.token);
  const voice = await made('lounge', 'VOICE');
  const board = await made('notes', 'BOARD');
  const { id: dmId } = await ok('POST', '/__test/dms', {
    members: [owner.email, 'mira@brivan.test'],
  });
  await openChannel(page, context, baseUrl, owner, shared);
  const push = (event, payload) =>
    ok('POST', '/__test/realtime/push', { event, payload, to: { email: owner.email } });
  // A fresh page with the channel open again and the watchdog running.
  const reopen = async () => {
    // The reload starts at home, not at the place the page kept, so that the channel or the
    // dashboard is opened the same way every time.
    await page.evaluate(() => sessionStorage.removeItem('brivan_place'));
    await page.reload();
    await page.locator('.main-layout').waitFor();
    const rail = page.getByRole('navigation', { name: 'Servers' });
    await rail.getByRole('button', { name: shared.server.name, exact: true }).click();
    if (dashboard) {
      // Should the page show a channel full size, its back button leads to the cards.
      const back = page.locator('.channel-chat').getByRole('button', { name: 'Back', exact: true });
      const boardCard = page.locator(`[data-channel-id="${board.id}"]`).first();
      await waitUntil(
        async () => {
          if (await boardCard.isVisible()) return true;
          if (await back.count()) await back.click({ timeout: 2000 }).catch(() => {});
          return false;
        },
        'the dashboard with the board card',
        { tries: 600, interval: 50 },
      );
    } else {
      // The channel may already be open full size.
      const expand = page.getByRole('button', { name: `Büyüt ${shared.channel.name}` });
      const heading = page.getByRole('heading', { name: `# ${shared.channel.name}` });
      await waitUntil(
        async () => {
          if (await heading.isVisible()) return true;
          if (await expand.count()) await expand.click({ timeout: 2000 }).catch(() => {});
          return false;
        },
        'the channel open full size',
        { tries: 600, interval: 50 },
      );
    }
    await startWatchdog(page);
    await takeStall(page);
  };
  const ctx = {
    me: owner.id,
    serverId,
    channelId: shared.channel.id,
    voiceId: voice.id,
    boardId: board.id,
    dmId,
    heldMessageId: 'm-held',
  };
  // A message of someone else that the edits, reactions and pins name.
  await push('message:new', { channelId: ctx.channelId, message: message(ctx.heldMessageId) });
  await row(page, `marker ${ctx.heldMessageId}`).waitFor();
  // The dashboard draws the server's cards and the board's post from what the events change.
  if (dashboard) await reopen();
  await startWatchdog(page);
  await takeStall(page);
  // The text channel's card, whatever name the events left it.
  const expand = async () => {
    const card = page.locator(`.grid-card[data-channel-id="${ctx.channelId}"]`);
    await card.getByRole('button', { name: /^Büyüt / }).click();
    await composer(page).waitFor();
  };
  return { push, reopen, ctx, dashboard, expand };
}

/** The forms of one event in batches: the whole-payload forms, then one batch per field. */
function batchesOf(forms) {
  const byPath = new Map();
  for (const form of forms) {
    const key = form.path ?? '';
    byPath.set(key, [...(byPath.get(key) ?? []), form]);
  }
  return [...byPath.values()];
}

async function probeEvents(page, setup, events) {
  const { push, reopen, ctx, dashboard, expand } = setup;
  const failures = [];
  let pushed = 0;
  for (const [index, event] of events.entries()) {
    const batches = batchesOf(formsOf(event, ctx));
    for (const [n, batch] of batches.entries()) {
      for (const form of batch) await push(event, form.payload);
      pushed += batch.length;
      const last = n === batches.length - 1 && !dashboard;
      const problems = await problemsAfter(page, event, batch, last ? `still here ${index}` : null);
      if (problems.length === 0) continue;
      console.log(`  ${event}: ${problems.join('; ')}; pushing that batch one form at a time`);
      await screenshot(page, `malformed-${event.replace(/:/g, '-')}`);
      await reopen();
      const culprits = [];
      for (const form of batch) {
        await push(event, form.payload);
        const alone = await problemsAfter(page, event, [form], null);
        if (alone.length === 0) continue;
        culprits.push(`${form.what}: ${alone.join('; ')}`);
        await reopen();
      }
      // A stall that no single form repeats was the machine, not the payloads.
      if (culprits.length > 0 || !problems.every((p) => p.includes('stood still')))
        failures.push(`${event}: ${problems.join('; ')}\n    ${culprits.join('\n    ')}`);
      else console.log(`  (not repeated by any single form)`);
      if (last && culprits.length === 0) {
        await send(page, `again ${index}`);
        await row(page, `again ${index}`).waitFor({ timeout: 10_000 });
      }
    }
  }
  console.log(`  pushed ${pushed} malformed payloads over ${events.length} events`);
  assert.deepEqual(failures, []);
  assert.equal(await failedRegions(page), 0);
  if (dashboard) {
    // The cards are all still there, and the channel opens and takes a message.
    await expand();
    await send(page, 'still here after the dashboard');
    await row(page, 'still here after the dashboard').waitFor({ timeout: 10_000 });
  }
}

// The page's own "matchmaking:room_ready" is in the table too, for the app-wide handlers.
const ALL_EVENTS = [...new Set([...(await serverEvents()), 'matchmaking:room_ready'])];
assert.ok(ALL_EVENTS.length >= 61, 'the event table was read');
const GROUPS = 4;
const size = Math.ceil(ALL_EVENTS.length / GROUPS);
for (let g = 0; g < GROUPS; g += 1) {
  const events = ALL_EVENTS.slice(g * size, (g + 1) * size);
  test(`malformed realtime payloads of ${events[0]} to ${events.at(-1)} break, stall and lock nothing`, async ({
    page,
    context,
    baseUrl,
  }) => probeEvents(page, await malformedSetup(page, context, baseUrl), events));
}

// The server and board events again with the dashboard shown, where their cards are drawn.
const DASHBOARD_EVENTS = ALL_EVENTS.filter(
  (e) => e.startsWith('server:') || e.startsWith('board:'),
);
test('malformed server and board payloads break nothing on the dashboard', async ({
  page,
  context,
  baseUrl,
}) =>
  probeEvents(
    page,
    await malformedSetup(page, context, baseUrl, { dashboard: true }),
    DASHBOARD_EVENTS,
  ));
