import { create } from 'zustand';
import { bindApiSession } from './api';
import { authService } from './authService';
import { realtime } from './realtimeLink';
import { resetUserStores } from './resetRegistry';
import { REFRESH_TOKEN_KEY, TOKEN_KEY, readKey, removeKey, writeKey } from './storage';
import type { SessionUser, User } from './types';

export type { AuthTokens, Session, SessionUser, User } from './types';

interface AuthState {
  token: string | null;
  refreshToken: string | null;
  /** The signed-in user; after a form sign-in only its first five fields are certain. */
  user: SessionUser | null;
  isAuthenticated: boolean;
  isLoading: boolean;
  login: (accessToken: string, refreshToken: string, user: SessionUser) => void;
  setTokens: (accessToken: string, refreshToken: string) => void;
  logout: () => void;
  setUser: (user: SessionUser) => void;
  updateUser: (partial: Partial<User>) => void;
  refreshMe: () => Promise<void>;
  setToken: (token: string) => void;
  setLoading: (isLoading: boolean) => void;
}

function storeTokens(accessToken: string, refreshToken: string): void {
  writeKey('local', TOKEN_KEY, accessToken);
  writeKey('local', REFRESH_TOKEN_KEY, refreshToken);
}

const storedToken = readKey('local', TOKEN_KEY) || null;

// Rises at every sign-in and sign-out: work started for one session never lands in the next.
let sessionEpoch = 0;
export const currentSessionEpoch = (): number => sessionEpoch;

/** Who is signed in: the two tokens (kept in local storage) and the user's record. */
export const useAuthStore = create<AuthState>()((set, get) => ({
  token: storedToken,
  refreshToken: readKey('local', REFRESH_TOKEN_KEY) || null,
  user: null,
  isAuthenticated: storedToken !== null,
  isLoading: false,

  login: (accessToken, refreshToken, user) => {
    sessionEpoch += 1;
    storeTokens(accessToken, refreshToken);
    set({ token: accessToken, refreshToken, user, isAuthenticated: true });
  },

  setTokens: (accessToken, refreshToken) => {
    storeTokens(accessToken, refreshToken);
    set({ token: accessToken, refreshToken });
  },

  logout: () => {
    const ending = { token: get().token };
    sessionEpoch += 1;
    removeKey('local', TOKEN_KEY);
    removeKey('local', REFRESH_TOKEN_KEY);
    set({ token: null, refreshToken: null, user: null, isAuthenticated: false });
    realtime.disconnect();
    // The next account must never see this one's servers, messages or friends. A store that
    // fails to reset is reported without stopping the sign-out.
    try {
      resetUserStores(ending);
    } catch (error) {
      queueMicrotask(() => {
        throw error;
      });
    }
  },

  setUser: (user) => set({ user }),

  updateUser: (partial) => {
    const user = get().user;
    if (user) set({ user: { ...user, ...partial } });
  },

  refreshMe: async () => {
    const epoch = sessionEpoch;
    try {
      const me = await authService.getMe();
      const user = get().user;
      // An answer for a session that has ended, or for someone else, is not merged.
      if (user && epoch === sessionEpoch && me.id === user.id) set({ user: { ...user, ...me } });
    } catch {
      /* the record stays as it was */
    }
  },

  setToken: (token) => {
    writeKey('local', TOKEN_KEY, token);
    set({ token });
  },

  setLoading: (isLoading) => set({ isLoading }),
}));

bindApiSession({
  accessToken: () => useAuthStore.getState().token,
  refreshToken: () => useAuthStore.getState().refreshToken,
  setTokens: ({ accessToken, refreshToken }) => {
    useAuthStore.getState().setTokens(accessToken, refreshToken);
    realtime.setAuthToken(accessToken);
  },
  signOut: () => useAuthStore.getState().logout(),
  epoch: currentSessionEpoch,
});
