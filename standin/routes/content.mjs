// The content host: uploaded media. Files uploaded through the API are kept in
// memory; any other name answers a small placeholder image.
const PLACEHOLDER_PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

export default async function content(app, { state }) {
  state.uploads ??= new Map();
  app.get('/uploads/*', async (request, reply) => {
    const name = request.params['*'];
    const file = state.uploads.get(name);
    if (file) return reply.type(file.type).send(file.bytes);
    return reply.type('image/png').send(PLACEHOLDER_PNG);
  });
}
