// Test-only: /__test/servers/fill-members adds many made-up members to a server, plain or
// each wearing a ring, a name plate and a gradient name colour, for the member-list
// benchmark. They go with the next reset, like every account and server.
import { addMember, serverState } from '../lib/servers.mjs';
import { shopState, slotFields } from '../lib/shop.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';

const MAX_MEMBERS = 5000;
const RING_IDS = ['deco-dragon-ring', 'deco-cosmic-portal', 'deco-ice-crystal', 'deco-lightning-crown'];
RING_IDS.push('deco-cherry-blossom', 'deco-shadow-aura', 'deco-golden-laurel', 'deco-pixel-glitch');
RING_IDS.push('deco-music-pulse');
const PLATE_IDS = ['flame', 'aurora', 'cosmic', 'rgb', 'ice', 'gold', 'plasma', 'velm'].map((p) => `plate-${p}`);
const COLOUR_IDS = ['color-ocean', 'color-aurora', 'color-phoenix', 'color-prism'];

export default async function testCrowd(app, { state }) {
  if (!testRoutesEnabled()) return;
  const servers = serverState(state);
  const shop = shopState(state);

  // Body: `serverId`, `count` (1 to 5000) and `decorated` (boolean). Answers { added }.
  app.post('/__test/servers/fill-members', async (request, reply) => {
    const { serverId, count, decorated = false } = request.body ?? {};
    if (typeof serverId !== 'string' || !servers.servers.has(serverId))
      return reply.code(404).send({ message: 'No such server' });
    if (!Number.isInteger(count) || count < 1 || count > MAX_MEMBERS)
      return reply.code(400).send({ message: `count must be a whole number from 1 to ${MAX_MEMBERS}` });
    const start = servers.members.get(serverId).size;
    for (let i = 0; i < count; i += 1) {
      const n = start + i;
      const id = `u-crowd-${serverId}-${n}`;
      const user = {
        id,
        username: `crowd_${n}`,
        email: `${id}@crowd.brivan.test`,
        displayName: `Crowd ${n}`,
        status: 'ONLINE',
        customStatus: n % 3 === 0 ? 'Looking for a duo' : null,
      };
      if (decorated) {
        for (const itemId of [RING_IDS[n % RING_IDS.length], PLATE_IDS[n % PLATE_IDS.length], COLOUR_IDS[n % COLOUR_IDS.length]]) {
          const item = shop.items.get(itemId);
          Object.assign(user, slotFields(item.type, item));
        }
      }
      state.users.set(id, user);
      addMember(state, serverId, id);
    }
    return { added: count };
  });
}
