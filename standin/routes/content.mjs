// The content host: uploaded media, the stand-in's own fixed pictures and the
// cosmetic overlays under "cosmetics/", which the stand-in draws. Any other name
// answers a small placeholder image. A file is served with its type only when
// that type is one the app shows; its content never runs as a page.
import { OVERLAY_FILES } from '../lib/overlay-art.mjs';
import { contentFile } from '../lib/uploads.mjs';

const PLACEHOLDER_PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);
const SHOWN_TYPES = /^(image\/(png|jpeg|gif|webp|svg\+xml)|video\/(mp4|webm)|audio\/(mpeg|ogg|wav)|application\/pdf|text\/plain)$/;

const OVERLAY_FOLDER = 'cosmetics/';

export default async function content(app, { state }) {
  const drawn = new Map();
  app.get('/uploads/*', async (request, reply) => {
    const name = request.params['*'];
    reply.header('X-Content-Type-Options', 'nosniff');
    reply.header('Content-Security-Policy', "default-src 'none'; style-src 'unsafe-inline'; sandbox");
    const overlayName = name.startsWith(OVERLAY_FOLDER) ? name.slice(OVERLAY_FOLDER.length) : '';
    if (Object.hasOwn(OVERLAY_FILES, overlayName)) {
      const overlay = OVERLAY_FILES[overlayName];
      if (!drawn.has(overlayName)) drawn.set(overlayName, overlay.make());
      return reply.type(overlay.type).send(drawn.get(overlayName));
    }
    const file = contentFile(state, name);
    if (!file) return reply.type('image/png').send(PLACEHOLDER_PNG);
    return reply.type(SHOWN_TYPES.test(file.type) ? file.type : 'application/octet-stream').send(file.bytes);
  });
}
