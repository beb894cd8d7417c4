// The GIF provider, from the stand-in's own tiny GIFs: trending, search and
// categories, in pages with a `next` cursor while more remain. The pictures are
// served here too, under /gif-media/.
import { sendError } from '../lib/errors.mjs';
import { requireUser } from '../lib/guard.mjs';
import { solidGif } from '../lib/pictures.mjs';

const WORDS = ['happy', 'cat', 'dance', 'gg', 'win', 'party', 'wow', 'lol', 'sad'];
const COLOURS = [
  [108, 92, 231],
  [0, 184, 148],
  [253, 203, 110],
  [225, 112, 85],
  [9, 132, 227],
  [232, 67, 147],
];
const SIZES = [
  [200, 150],
  [160, 160],
  [240, 120],
];
const COUNT = 45;

export const GIFS = Array.from({ length: COUNT }, (_, i) => ({
  id: `gif-${i + 1}`,
  title: `${WORDS[i % WORDS.length]} ${WORDS[(i * 4 + 1) % WORDS.length]} ${i + 1}`,
  colour: COLOURS[i % COLOURS.length],
  size: SIZES[i % SIZES.length],
}));

const DEFAULT_LIMIT = 20;
const MAX_LIMIT = 50;

function page(list, query, origin) {
  const limit = Math.min(Math.max(Number.parseInt(query.limit, 10) || DEFAULT_LIMIT, 1), MAX_LIMIT);
  const from = Math.max(Number.parseInt(query.pos, 10) || 0, 0);
  const slice = list.slice(from, from + limit);
  const results = slice.map((gif) => ({
    id: gif.id,
    url: `${origin}/gif-media/${gif.id}.gif`,
    previewUrl: `${origin}/gif-media/${gif.id}.gif`,
    title: gif.title,
    width: gif.size[0],
    height: gif.size[1],
  }));
  const next = from + limit < list.length ? String(from + limit) : undefined;
  return next ? { results, next } : { results };
}

export default async function gifs(app, { state }) {
  app.setErrorHandler((error, request, reply) => sendError(reply, error));
  const origin = (request) => `http://${request.headers.host}`;

  app.get('/api/v1/gifs/trending', async (request) => {
    requireUser(state, request);
    return page(GIFS, request.query, origin(request));
  });

  app.get('/api/v1/gifs/search', async (request) => {
    requireUser(state, request);
    const q = String(request.query.q ?? '').trim().toLowerCase();
    return page(
      GIFS.filter((gif) => gif.title.includes(q)),
      request.query,
      origin(request),
    );
  });

  app.get('/api/v1/gifs/categories', async (request) => {
    requireUser(state, request);
    return WORDS.map((word) => ({ name: word, searchterm: word }));
  });

  app.get('/gif-media/:file', async (request, reply) => {
    const match = /^(gif-\d+)\.gif$/.exec(request.params.file);
    const gif = match ? GIFS.find((g) => g.id === match[1]) : undefined;
    if (!gif) return reply.code(404).send({ message: 'Not found' });
    return reply.type('image/gif').header('Cache-Control', 'public, max-age=3600').send(solidGif(gif.colour));
  });
}
