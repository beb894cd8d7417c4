import { create } from 'zustand';
import type { BoardPost } from './types';

interface BoardData {
  /** Channel id to its posts; a channel without an entry has not been loaded. */
  posts: Record<string, BoardPost[]>;
  loading: Record<string, boolean>;
}

interface BoardState extends BoardData {
  setPosts: (channelId: string, posts: BoardPost[]) => void;
  /** Appends, unless the channel already holds a post of that id. */
  addPost: (channelId: string, post: BoardPost) => void;
  /** Merges into the post; a channel never loaded stays so. */
  updatePost: (channelId: string, postId: string, partial: Partial<BoardPost>) => void;
  removePost: (channelId: string, postId: string) => void;
  setLoading: (channelId: string, loading: boolean) => void;
  reset: () => void;
}

const empty = (): BoardData => ({ posts: {}, loading: {} });

export const useBoardStore = create<BoardState>()((set) => ({
  ...empty(),
  setPosts: (channelId, posts) => set((s) => ({ posts: { ...s.posts, [channelId]: posts } })),
  addPost: (channelId, post) =>
    set((s) => {
      const list = s.posts[channelId] ?? [];
      if (list.some((p) => p.id === post.id)) return s;
      return { posts: { ...s.posts, [channelId]: [...list, post] } };
    }),
  updatePost: (channelId, postId, partial) =>
    set((s) => {
      const list = s.posts[channelId];
      if (!list) return s;
      const next = list.map((p) => (p.id === postId ? { ...p, ...partial } : p));
      return { posts: { ...s.posts, [channelId]: next } };
    }),
  removePost: (channelId, postId) =>
    set((s) => {
      const list = s.posts[channelId];
      if (!list) return s;
      return { posts: { ...s.posts, [channelId]: list.filter((p) => p.id !== postId) } };
    }),
  setLoading: (channelId, loading) =>
    set((s) => ({ loading: { ...s.loading, [channelId]: loading } })),
  reset: () => set(empty()),
}));
