// The outside image hosts, answered locally with generated images so that tests
// never reach the real ones: League static data under /lol-data, the League
// community assets under /lol-community and Steam images under /steam-images.
// A build for the tests names these paths as the hosts (BRIVAN_SETTINGS). A file
// whose name begins with "missing-" answers 404, as a host does for an image it
// does not hold.
import { tileImage } from '../lib/images.mjs';

const SAFE_NAME = /^[A-Za-z0-9_.-]{1,80}$/;

function answer(reply, file, { kind = '', size = 64 } = {}) {
  if (!SAFE_NAME.test(file) || file.startsWith('missing-')) {
    return reply.code(404).type('text/plain').send('Not found');
  }
  // Every image is a PNG, whatever its name's extension; browsers go by the bytes.
  return reply
    .type('image/png')
    .header('Cache-Control', 'public, max-age=3600')
    .send(tileImage(`${kind}/${file}`, size));
}

export default async function imageHosts(app) {
  app.get('/lol-data/cdn/:version/img/:kind/:file', async (request, reply) =>
    answer(reply, request.params.file, { kind: request.params.kind }),
  );
  app.get('/lol-data/cdn/img/*', async (request, reply) =>
    answer(reply, request.params['*'].split('/').pop(), { kind: 'perk', size: 32 }),
  );
  app.get(
    '/lol-community/latest/plugins/rcp-fe-lol-shared-components/global/default/images/:file',
    async (request, reply) => answer(reply, request.params.file, { kind: 'emblem', size: 96 }),
  );
  app.get('/steam-images/steam/apps/:appId/header.jpg', async (request, reply) =>
    /^\d{1,10}$/.test(request.params.appId)
      ? answer(reply, 'header.jpg', { kind: `steam-${request.params.appId}`, size: 96 })
      : reply.code(404).type('text/plain').send('Not found'),
  );
}
