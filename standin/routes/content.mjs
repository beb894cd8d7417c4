// The content host: uploaded media and the stand-in's own fixed pictures. Any
// other name answers a small placeholder image. A file is served with its type
// only when that type is one the app shows; its content never runs as a page.
import { contentFile } from '../lib/uploads.mjs';

const PLACEHOLDER_PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);
const SHOWN_TYPES = /^(image\/(png|jpeg|gif|webp|svg\+xml)|video\/(mp4|webm)|audio\/(mpeg|ogg|wav)|application\/pdf|text\/plain)$/;

export default async function content(app, { state }) {
  app.get('/uploads/*', async (request, reply) => {
    const file = contentFile(state, request.params['*']);
    reply.header('X-Content-Type-Options', 'nosniff');
    reply.header('Content-Security-Policy', "default-src 'none'; style-src 'unsafe-inline'; sandbox");
    if (!file) return reply.type('image/png').send(PLACEHOLDER_PNG);
    return reply.type(SHOWN_TYPES.test(file.type) ? file.type : 'application/octet-stream').send(file.bytes);
  });
}
