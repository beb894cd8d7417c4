import Fastify from 'fastify';
import { readdir } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { createState } from './state.mjs';
import { gateAnswer } from './testing.mjs';

const here = dirname(fileURLToPath(import.meta.url));

// Origins allowed to call the stand-in from a page: the app's own scheme and
// pages served from loopback (the plain-browser tests).
export function isAllowedOrigin(origin) {
  if (!origin) return false;
  if (origin === 'app://localhost') return true;
  try {
    const url = new URL(origin);
    return url.protocol === 'http:' && (url.hostname === '127.0.0.1' || url.hostname === 'localhost');
  } catch {
    return false;
  }
}

export async function createStandin({ port = 0 } = {}) {
  const app = Fastify({ logger: false });
  const state = createState();
  app.decorate('state', state);

  app.addHook('onRequest', async (request, reply) => {
    const origin = request.headers.origin;
    if (isAllowedOrigin(origin)) {
      reply.header('Access-Control-Allow-Origin', origin);
      reply.header('Vary', 'Origin');
      reply.header('Access-Control-Allow-Credentials', 'true');
      reply.header('Access-Control-Allow-Headers', 'Authorization, Content-Type');
      reply.header('Access-Control-Allow-Methods', 'GET, POST, PUT, PATCH, DELETE, OPTIONS');
    }
    if (request.method === 'OPTIONS') {
      reply.code(204).send();
      return reply;
    }
    const gated = gateAnswer(state, request);
    if (gated) {
      reply.code(gated.status).send(gated.body);
      return reply;
    }
  });

  // Every file in routes/ registers one area of the API.
  const routeDir = join(here, '..', 'routes');
  for (const file of (await readdir(routeDir)).filter((f) => f.endsWith('.mjs')).sort()) {
    const module = await import(pathToFileURL(join(routeDir, file)).href);
    await app.register(module.default, { state });
  }

  let boundPort = port;
  return {
    app,
    state,
    get port() {
      return boundPort;
    },
    async listen() {
      await app.listen({ host: '127.0.0.1', port });
      boundPort = app.server.address().port;
      return boundPort;
    },
    close: () => app.close(),
  };
}
