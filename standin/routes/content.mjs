// The content host: uploaded media. Files uploaded through the API are kept in
// memory; the cosmetic overlays under "cosmetics/" are drawn by the stand-in; any
// other name answers a small placeholder image.
import { OVERLAY_FILES } from '../lib/overlay-art.mjs';

const PLACEHOLDER_PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

const OVERLAY_FOLDER = 'cosmetics/';

export default async function content(app, { state }) {
  state.uploads ??= new Map();
  const drawn = new Map();
  app.get('/uploads/*', async (request, reply) => {
    const name = request.params['*'];
    const overlayName = name.startsWith(OVERLAY_FOLDER) ? name.slice(OVERLAY_FOLDER.length) : '';
    if (Object.hasOwn(OVERLAY_FILES, overlayName)) {
      const overlay = OVERLAY_FILES[overlayName];
      if (!drawn.has(overlayName)) drawn.set(overlayName, overlay.make());
      return reply.type(overlay.type).send(drawn.get(overlayName));
    }
    const file = state.uploads.get(name);
    if (file) return reply.type(file.type).send(file.bytes);
    return reply.type('image/png').send(PLACEHOLDER_PNG);
  });
}
