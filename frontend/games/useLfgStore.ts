import { create } from 'zustand';
import type { LfgPost } from './matchmakingTypes';

interface LfgState {
  posts: LfgPost[];
  myPosts: LfgPost[];
  filters: Record<string, unknown>;
  loading: boolean;
  setPosts: (posts: LfgPost[]) => void;
  setMyPosts: (posts: LfgPost[]) => void;
  setLoading: (loading: boolean) => void;
  /** Puts a new post first; a post whose id is held already is ignored. */
  addPost: (post: LfgPost) => void;
  /** Replaces the post of the same id in both lists. */
  updatePost: (post: LfgPost) => void;
  removePost: (postId: string) => void;
  setFilters: (filters: Record<string, unknown>) => void;
  reset: () => void;
}

const replace = (list: LfgPost[], post: LfgPost) =>
  list.some((p) => p.id === post.id) ? list.map((p) => (p.id === post.id ? post : p)) : list;

/** Looking-for-group posts, filled by realtime events. */
export const useLfgStore = create<LfgState>()((set) => ({
  posts: [],
  myPosts: [],
  filters: {},
  loading: false,
  setPosts: (posts) => set({ posts }),
  setMyPosts: (myPosts) => set({ myPosts }),
  setLoading: (loading) => set({ loading }),
  addPost: (post) =>
    set((s) => (s.posts.some((p) => p.id === post.id) ? s : { posts: [post, ...s.posts] })),
  updatePost: (post) =>
    set((s) => ({ posts: replace(s.posts, post), myPosts: replace(s.myPosts, post) })),
  removePost: (postId) =>
    set((s) => ({
      posts: s.posts.filter((p) => p.id !== postId),
      myPosts: s.myPosts.filter((p) => p.id !== postId),
    })),
  setFilters: (filters) => set((s) => ({ filters: { ...s.filters, ...filters } })),
  reset: () => set({ posts: [], myPosts: [], filters: {}, loading: false }),
}));
