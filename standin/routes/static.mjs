// Outside hosts the app links to, answered locally: the web fonts, at the
// addresses the font settings name (their paths on this host).
import { createReadStream } from 'node:fs';
import { fontFile, fontStylesheet } from '../lib/fonts.mjs';
import { readSettings } from '../lib/settings.mjs';

const pathOf = (address, fallback) => {
  try {
    return new URL(address).pathname.replace(/\/+$/, '');
  } catch {
    return fallback;
  }
};

export default async function staticHosts(app) {
  const settings = readSettings();
  const fileBase = String(settings.fontFileUrl ?? '').replace(/\/+$/, '');
  const cssPath = pathOf(settings.fontCssUrl, '/fonts');
  const filePath = pathOf(settings.fontFileUrl, '/fonts');

  app.get(`${cssPath}/css2`, async (request, reply) => {
    // Without a file host setting the files are addressed on this host.
    const base = fileBase || `${request.protocol}://${request.host}${filePath}`;
    reply.type('text/css; charset=utf-8').header('Cache-Control', 'public, max-age=86400');
    return fontStylesheet(request.query.family, base);
  });

  app.get(`${filePath}/files/:name`, async (request, reply) => {
    const file = fontFile(request.params.name);
    if (!file) return reply.code(404).send({ message: 'No such font file' });
    reply.type(file.type).header('Cache-Control', 'public, max-age=31536000, immutable');
    return reply.send(createReadStream(file.path));
  });
}
