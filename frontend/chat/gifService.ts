import { api } from '../session/api';
import type { GifPage } from './types';

/** The GIF provider through the API. */
export const gifService = {
  getTrending: async (limit = 20, pos?: string) =>
    (await api.get<GifPage>('/gifs/trending', { params: { limit, ...(pos ? { pos } : {}) } })).data,
  search: async (text: string, limit = 20, pos?: string) =>
    (
      await api.get<GifPage>('/gifs/search', {
        params: { q: text, limit, ...(pos ? { pos } : {}) },
      })
    ).data,
  getCategories: async () => (await api.get<unknown[]>('/gifs/categories')).data,
};
