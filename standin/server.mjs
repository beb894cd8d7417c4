// The local stand-in for the maker's services: the REST API under /api/v1, the
// realtime endpoint, the update check and the pages the app opens. Loopback
// only, in-memory state, seeded demo users. Never used by the product itself.
import { createStandin } from './lib/app.mjs';

const port = Number(process.env.BRIVAN_STANDIN_PORT ?? 8787);
const standin = await createStandin({ port });
await standin.listen();
process.stdout.write(`stand-in listening on http://127.0.0.1:${standin.port}\n`);

for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => {
    standin.close().finally(() => process.exit(0));
  });
}
