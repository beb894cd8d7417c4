// Bench-only control /__test/bench/large-account: puts the demo user in a server of a
// real size (50 text channels, 1,000 messages in the first), so that bench/run reads the
// signed-in memory and CPU of an account as users have it. The reset takes it away with the
// rest of the server and message areas.
// And /__test/bench/one-ring: a plain account of its own (no servers, no friends) that wears
// one animated avatar ring, to read what one decoration costs. The reset removes it.
import { authState, hashPassword } from '../lib/auth-state.mjs';
import { addMessage, messageState } from '../lib/messages.mjs';
import { channelRecord, seedServer, serverState } from '../lib/servers.mjs';
import { grant, shopState, slotFields } from '../lib/shop.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';

export const BENCH_SERVER_ID = 's-bench';
const CHANNELS = 50;
const MESSAGES = 1000;
const LINES = [
  'Anyone up for ranked tonight?',
  'GG everyone, that last round was close 🔥',
  'I can play support if we need one.',
  'Patch notes are out: **big** changes to the jungle.',
  'Lobby is open, join when ready',
];

/** Fills the first channel with a conversation of the two members, a minute apart. */
function fillFirstChannel(state, users) {
  const channelId = 'c-bench-1';
  if (messageState(state).byChannel.get(channelId)?.length) return;
  const start = Date.now() - MESSAGES * 60_000;
  for (let i = 0; i < MESSAGES; i += 1) {
    addMessage(state, channelId, users[i % users.length], {
      content: `${LINES[i % LINES.length]} (#${i + 1})`,
      createdAt: new Date(start + i * 60_000).toISOString(),
    });
  }
}

function benchChannels() {
  return Array.from({ length: CHANNELS }, (_, i) =>
    channelRecord(BENCH_SERVER_ID, `c-bench-${i + 1}`, `channel-${String(i + 1).padStart(2, '0')}`, 'TEXT', i),
  );
}

export const RING_USER = {
  id: 'u-bench-ring',
  username: 'ringbearer',
  email: 'ring@brivan.test',
  displayName: 'Ring',
  password: 'Ring1234!',
};
const RING_ITEM = 'deco-dragon-ring';

export default async function bench(app, { state }) {
  if (!testRoutesEnabled()) return;
  const area = serverState(state);

  app.post('/__test/bench/large-account', async () => {
    const channels = benchChannels();
    seedServer(
      area,
      { id: BENCH_SERVER_ID, name: 'Bench Arena', description: 'A server of a real size.', ownerId: 'u-mira', inviteCode: null },
      { members: [['u-mira'], ['u-demo']], channels },
    );
    fillFirstChannel(state, [state.users.get('u-mira'), state.users.get('u-demo')]);
    return { serverId: BENCH_SERVER_ID, channels: channels.length, messages: MESSAGES };
  });

  app.post('/__test/bench/one-ring', async () => {
    const { password, ...fields } = RING_USER;
    const shop = shopState(state);
    const ring = shop.items.get(RING_ITEM);
    const auth = authState(state);
    if (!state.users.has(RING_USER.id)) {
      state.users.set(RING_USER.id, {
        ...fields,
        hasPassword: true,
        needsSetup: false,
        createdAt: new Date().toISOString(),
        ...slotFields(ring.type, ring),
      });
      auth.passwords.set(RING_USER.id, hashPassword(password));
      grant(shop, RING_USER.id, RING_ITEM);
    }
    return { email: RING_USER.email, password, itemId: RING_ITEM };
  });
}
