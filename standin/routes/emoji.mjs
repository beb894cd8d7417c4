// Emoji pictures under /emoji/: the Twemoji SVG files of an npm package, by their
// code-point file names ("1f600.svg", "1f3f3-fe0f-200d-1f308.svg"). Any other
// name answers 404.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';

const require = createRequire(import.meta.url);
const folder = dirname(require.resolve('@twemoji/svg/package.json'));
const FILE_NAME = /^[0-9a-f]{2,6}(-[0-9a-f]{2,6}){0,9}\.svg$/;

export default async function emoji(app) {
  app.get('/emoji/:file', async (request, reply) => {
    const file = request.params.file;
    if (!FILE_NAME.test(file)) return reply.code(404).send({ message: 'Not found' });
    try {
      const svg = await readFile(join(folder, file));
      return reply.type('image/svg+xml').header('Cache-Control', 'public, max-age=86400').send(svg);
    } catch {
      return reply.code(404).send({ message: 'Not found' });
    }
  });
}
