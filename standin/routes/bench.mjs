// Bench-only control /__test/bench/large-account: puts the demo user in a server of a
// real size (50 text channels), so that bench/run reads the signed-in memory and CPU of
// an account as users have it. The reset takes it away with the rest of the server area.
import { seedServer, serverState } from '../lib/servers.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';

export const BENCH_SERVER_ID = 's-bench';
const CHANNELS = 50;

function benchChannels() {
  return Array.from({ length: CHANNELS }, (_, i) => ({
    id: `c-bench-${i + 1}`,
    serverId: BENCH_SERVER_ID,
    name: `channel-${String(i + 1).padStart(2, '0')}`,
    type: 'TEXT',
    topic: null,
    icon: null,
    categoryId: null,
    position: i,
    gridRow: null,
    gridCol: null,
  }));
}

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
    return { serverId: BENCH_SERVER_ID, channels: channels.length };
  });
}
