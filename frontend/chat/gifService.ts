import { answerOf } from '../session/answers';
import { api } from '../session/api';
import { gifPageSchema } from './mediaRecords';
import type { GifPage } from './types';

/** The GIF provider through the API. */
export const gifService = {
  getTrending: (limit = 20, pos?: string): Promise<GifPage> =>
    answerOf(
      gifPageSchema,
      api.get('/gifs/trending', { params: { limit, ...(pos ? { pos } : {}) } }),
      'GET /gifs/trending',
    ),
  search: (text: string, limit = 20, pos?: string): Promise<GifPage> =>
    answerOf(
      gifPageSchema,
      api.get('/gifs/search', { params: { q: text, limit, ...(pos ? { pos } : {}) } }),
      'GET /gifs/search',
    ),
  getCategories: async () => (await api.get<unknown[]>('/gifs/categories')).data,
};
