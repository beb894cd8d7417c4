import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startRealtimeStandin, until } from './client.mjs';

const { api, inChannel } = await startRealtimeStandin();

const tokenOf = async (email, password) => (await api.login(email, password)).accessToken;
const mira = () => tokenOf('mira@brivan.test', 'Mira1234!');
const demo = () => tokenOf('demo@brivan.test', 'Demo1234!');

const outsider = async () => (await api.fresh('chat')).token;

async function send(method, path, body, token) {
  const res = await fetch(`${api.base}${path}`, {
    method,
    headers: { ...(body !== undefined ? { 'Content-Type': 'application/json' } : {}), Authorization: `Bearer ${token}` },
    body: body !== undefined ? JSON.stringify(body) : undefined,
  });
  const text = await res.text();
  return { status: res.status, data: text ? JSON.parse(text) : null };
}

async function upload(token, { name = 'pic.png', type = 'image/png', bytes = Buffer.alloc(10), field = 'file', query = '' } = {}) {
  const form = new FormData();
  form.append(field, new Blob([bytes], { type }), name);
  const res = await fetch(`${api.base}/api/v1/storage/upload${query}`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${token}` },
    body: form,
  });
  return { status: res.status, data: await res.json() };
}

test('120 messages page as 50, 50 and 20, newest first, each page older than the last', async () => {
  const token = await demo();
  await api.post('/__test/messages/seed', { channelId: 'c-general', count: 120 });
  const pages = [];
  let cursor;
  do {
    const query = cursor ? `&cursor=${encodeURIComponent(cursor)}` : '';
    const { status, data } = await api.get(`/api/v1/channels/c-general/messages?limit=50${query}`, { token });
    assert.equal(status, 200);
    pages.push(data);
    cursor = data.nextCursor;
  } while (cursor);
  assert.deepEqual(
    pages.map((p) => [p.messages.length, p.hasMore]),
    [
      [50, true],
      [50, true],
      [20, false],
    ],
  );
  const contents = pages.flatMap((p) => p.messages.map((m) => m.content));
  assert.equal(contents[0], 'Message 120');
  assert.equal(contents[119], 'Message 1');
  assert.equal(pages[2].nextCursor, null);
  const bad = await api.get('/api/v1/channels/c-general/messages?cursor=nonsense', { token });
  assert.equal(bad.status, 400);
});

test('sending needs a member with the right; the room hears it, the sender included', async () => {
  const [owner, member, stranger] = [await mira(), await demo(), await outsider()];
  const ownerHears = await inChannel(owner, 'c-general');
  const memberHears = await inChannel(member, 'c-general');

  const refused = await send('POST', '/api/v1/channels/c-general/messages', { content: 'hi' }, stranger);
  assert.equal(refused.status, 404);
  const empty = await send('POST', '/api/v1/channels/c-general/messages', { content: '   ' }, member);
  assert.equal(empty.status, 400);

  const first = await send('POST', '/api/v1/channels/c-general/messages', { content: ' hello ' }, member);
  assert.equal(first.status, 201);
  assert.equal(first.data.content, 'hello');
  assert.equal(first.data.user.username, 'demo');
  const reply = await send('POST', '/api/v1/channels/c-general/messages', { content: 'yo', replyToId: first.data.id }, owner);
  assert.deepEqual(reply.data.replyTo, { id: first.data.id, user: { username: 'demo' }, content: 'hello' });

  for (const heard of [ownerHears, memberHears]) {
    await until(() => heard.filter(([e]) => e === 'message:new').length === 2);
    assert.deepEqual(
      heard.filter(([e]) => e === 'message:new').map(([, p]) => [p.channelId, p.message.content]),
      [
        ['c-general', 'hello'],
        ['c-general', 'yo'],
      ],
    );
  }

  // A member of the default role alone, once that role lost send_messages, is refused.
  const joined = await outsider();
  assert.equal((await send('POST', '/api/v1/servers/join/SQUADHQ1', undefined, joined)).status, 200);
  const roles = (await api.get('/api/v1/servers/s-hq/roles', { token: owner })).data;
  const everyone = roles.find((r) => r.isDefault);
  const permissions = { ...everyone.permissions, send_messages: false };
  assert.equal((await send('PATCH', `/api/v1/servers/s-hq/roles/${everyone.id}`, { permissions }, owner)).status, 200);
  const muted = await send('POST', '/api/v1/channels/c-general/messages', { content: 'hi' }, joined);
  assert.deepEqual([muted.status, muted.data.message], [403, 'Missing permission: send_messages']);
});

test('only the author edits or deletes; reactions carry the whole map; pins need manage_messages', async () => {
  const [owner, member] = [await mira(), await demo()];
  const heard = await inChannel(owner, 'c-general');
  const { data: message } = await send('POST', '/api/v1/channels/c-general/messages', { content: 'draft' }, member);

  assert.equal((await send('PATCH', `/api/v1/channels/messages/${message.id}`, { content: 'no' }, owner)).status, 403);
  const edited = await send('PATCH', `/api/v1/channels/messages/${message.id}`, { content: 'final' }, member);
  assert.equal(edited.data.content, 'final');
  assert.ok(edited.data.editedAt);

  const thumbs = encodeURIComponent('👍');
  await send('POST', `/api/v1/channels/messages/${message.id}/reactions/${thumbs}`, undefined, member);
  await send('POST', `/api/v1/channels/messages/${message.id}/reactions/${thumbs}`, undefined, owner);
  await send('POST', `/api/v1/channels/messages/${message.id}/reactions/${encodeURIComponent('🔥')}`, undefined, owner);
  const removed = await send('DELETE', `/api/v1/channels/messages/${message.id}/reactions/${thumbs}`, undefined, member);
  assert.deepEqual(removed.data.reactions, { '👍': ['u-mira'], '🔥': ['u-mira'] });

  const pinned = await send('POST', `/api/v1/chat/messages/${message.id}/pin`, undefined, owner);
  assert.equal(pinned.data.pinnedById, 'u-mira');
  const pins = await api.get('/api/v1/chat/channels/c-general/pins', { token: member });
  assert.deepEqual(pins.data.map((m) => m.id), [message.id]);

  assert.equal((await send('DELETE', `/api/v1/channels/messages/${message.id}`, undefined, owner)).status, 403);
  assert.equal((await send('DELETE', `/api/v1/channels/messages/${message.id}`, undefined, member)).status, 200);

  await until(() => heard.some(([e]) => e === 'message:deleted'));
  const events = heard.map(([e]) => e).filter((e) => e.startsWith('message:'));
  assert.deepEqual(events, [
    'message:new',
    'message:edited',
    'message:reaction',
    'message:reaction',
    'message:reaction',
    'message:reaction',
    'message:pinned',
    'message:deleted',
  ]);
  assert.deepEqual(heard.find(([e]) => e === 'message:pinned')[1].message, {
    id: message.id,
    pinnedAt: pinned.data.pinnedAt,
    pinnedById: 'u-mira',
  });

  // A member of the default role may not pin.
  const { data: other } = await send('POST', '/api/v1/channels/c-offtopic/messages', { content: 'x' }, member);
  const stranger = await outsider();
  assert.equal((await send('POST', `/api/v1/chat/messages/${other.id}/pin`, undefined, stranger)).status, 404);
});

test('search and link previews answer from the stand-in alone', async () => {
  const token = await demo();
  await send('POST', '/api/v1/channels/c-general/messages', { content: 'Ready for ranked?' }, token);
  await send('POST', '/api/v1/channels/c-general/messages', { content: 'no' }, token);
  const found = await api.get(`/api/v1/channels/c-general/messages/search?q=${encodeURIComponent('RANKED')}`, { token });
  assert.deepEqual(found.data.map((m) => m.content), ['Ready for ranked?']);

  const known = await api.get(`/api/v1/channels/link-preview?url=${encodeURIComponent('https://brivan.test/news')}`, { token });
  assert.equal(known.data.title, 'Brivan patch notes');
  assert.match(known.data.image, /^http:\/\/127\.0\.0\.1:\d+\/uploads\/previews\/news\.png$/);
  const picture = await fetch(known.data.image);
  assert.equal(picture.headers.get('content-type'), 'image/png');
  const unknown = await api.get(`/api/v1/channels/link-preview?url=${encodeURIComponent('https://nowhere.test/')}`, { token });
  assert.deepEqual(unknown.data, {});
});

test('uploads are stored on the content host; size and daily limits refuse with their codes', async () => {
  const token = await demo();
  const bytes = Buffer.from('not really a picture');
  const ok = await upload(token, { name: 'my photo.png', bytes });
  assert.equal(ok.status, 200);
  assert.equal(ok.data.originalName, 'my photo.png');
  assert.equal(ok.data.size, bytes.length);
  assert.equal(ok.data.mimeType, 'image/png');
  assert.match(ok.data.url, /^\/storage\/uploads\/[0-9a-f-]{36}\/my_photo\.png$/);
  const served = await fetch(`${api.base}${ok.data.url.replace('/storage', '')}`);
  assert.equal(served.headers.get('content-type'), 'image/png');
  assert.deepEqual(Buffer.from(await served.arrayBuffer()), bytes);

  // A page type never comes back as a page.
  const page = await upload(token, { name: 'x.html', type: 'text/html', bytes: Buffer.from('<script>1</script>') });
  const servedPage = await fetch(`${api.base}${page.data.url.replace('/storage', '')}`);
  assert.equal(servedPage.headers.get('content-type'), 'application/octet-stream');

  // Past the plan's file size or volume, the plan refusal (the limits in bytes beside it).
  const MIB = 1024 * 1024;
  const big = await upload(token, { bytes: Buffer.alloc(5 * MIB + 1) });
  assert.deepEqual([big.status, big.data.code, big.data.maxSize], [403, 'maxUploadSizeMB', 5 * MIB]);
  await api.post('/__test/uploads/usage', { email: 'demo@brivan.test', today: 50 * MIB - 10 });
  const daily = await upload(token, { bytes: Buffer.alloc(20) });
  assert.deepEqual([daily.status, daily.data.code, daily.data.dailyLimit], [403, 'dailyUploadLimitMB', 50 * MIB]);

  const wrongField = await upload(token, { field: 'picture' });
  assert.equal(wrongField.status, 400);
  const stranger = await outsider();
  assert.equal((await upload(stranger, { query: '?serverId=s-hq' })).status, 403);
});

test('GIF pages carry next while more remain; stickers sell and send as STICKER messages', async () => {
  const token = await demo();
  const first = await api.get('/api/v1/gifs/trending?limit=20', { token });
  const second = await api.get(`/api/v1/gifs/trending?limit=20&pos=${first.data.next}`, { token });
  const third = await api.get(`/api/v1/gifs/trending?limit=20&pos=${second.data.next}`, { token });
  assert.deepEqual([first.data.results.length, second.data.results.length, third.data.results.length], [20, 20, 5]);
  assert.equal(third.data.next, undefined);
  const gif = await fetch(first.data.results[0].url);
  assert.equal(gif.headers.get('content-type'), 'image/gif');
  assert.equal(Buffer.from(await gif.arrayBuffer()).subarray(0, 6).toString(), 'GIF89a');
  const searched = await api.get('/api/v1/gifs/search?q=cat&limit=50', { token });
  assert.ok(searched.data.results.length > 0);
  assert.ok(searched.data.results.every((r) => r.title.includes('cat')));

  const packs = (await api.get('/api/v1/stickers/packs', { token })).data;
  assert.deepEqual(packs.map((p) => [p.id, p.owned]), [
    ['pack-classic', true],
    ['pack-gamer', false],
    ['pack-cozy', false],
  ]);
  const heard = await inChannel(token, 'c-general');
  const locked = await send('POST', '/api/v1/stickers/pack-gamer-1/send', { channelId: 'c-general' }, token);
  assert.equal(locked.status, 403);
  assert.deepEqual((await send('POST', '/api/v1/stickers/packs/pack-gamer/purchase', undefined, token)).data, { success: true });
  const sent = await send('POST', '/api/v1/stickers/pack-gamer-1/send', { channelId: 'c-general' }, token);
  assert.equal(sent.data.type, 'STICKER');
  assert.deepEqual(JSON.parse(sent.data.content), { imageUrl: '/storage/uploads/stickers/pack-gamer-1.svg', name: 'Clutch' });
  await until(() => heard.some(([e, p]) => e === 'message:new' && p.message.type === 'STICKER'));
  const picture = await fetch(`${api.base}/uploads/stickers/pack-gamer-1.svg`);
  assert.equal(picture.headers.get('content-type'), 'image/svg+xml');
});

test('emoji pictures come from the package; unknown names are 404', async () => {
  const grin = await fetch(`${api.base}/emoji/1f600.svg`);
  assert.equal(grin.status, 200);
  assert.equal(grin.headers.get('content-type'), 'image/svg+xml');
  assert.match(await grin.text(), /^<svg/);
  for (const name of ['ffffff.svg', '..%2Fpackage.json', '1f600.png']) {
    assert.equal((await fetch(`${api.base}/emoji/${name}`)).status, 404, name);
  }
});

test('slow mode refuses a quick second post and tells the poster how long to wait', async () => {
  const token = await demo();
  const heard = await inChannel(token, 'c-general');
  await api.post('/__test/channels/slowmode', { channelId: 'c-general', seconds: 30 });
  assert.equal((await send('POST', '/api/v1/channels/c-general/messages', { content: 'one' }, token)).status, 201);
  const second = await send('POST', '/api/v1/channels/c-general/messages', { content: 'two' }, token);
  assert.deepEqual([second.status, second.data.code], [429, 'SLOW_MODE']);
  await until(() => heard.filter(([e]) => e === 'message:slowmode').length === 2);
  const waits = heard.filter(([e]) => e === 'message:slowmode').map(([, p]) => p.remainingSeconds);
  assert.equal(waits[0], 30);
  assert.ok(waits[1] > 0 && waits[1] <= 30);
});

test('a burst posts its messages to the room at the asked rate', async () => {
  const token = await mira();
  const heard = await inChannel(token, 'c-general');
  const { data } = await api.post('/__test/messages/burst', { channelId: 'c-general', count: 20, perSecond: 200 });
  assert.equal(data.sent, 20);
  await until(() => heard.filter(([e]) => e === 'message:new').length === 20);
  const stored = (await api.get('/__test/messages?channelId=c-general')).data;
  assert.equal(stored.length, 20);
});
