import { create } from 'zustand';

export interface User {
  needsSetup?: boolean;
}

interface AuthState {
  isAuthenticated: boolean;
  isLoading: boolean;
  user: User | null;
}

function storedToken(): string | null {
  try {
    return localStorage.getItem('brivan_token');
  } catch {
    return null;
  }
}

export const useAuthStore = create<AuthState>()(() => ({
  isAuthenticated: !!storedToken(),
  isLoading: false,
  user: null,
}));
