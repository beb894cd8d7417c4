import { useEffect } from 'react';
import { create } from 'zustand';

interface ConnectivityState {
  isOnline: boolean;
  setOnline: (online: boolean) => void;
}

function browserOnline(): boolean {
  return typeof navigator !== 'undefined' && typeof navigator.onLine === 'boolean'
    ? navigator.onLine
    : true;
}

export const useConnectivityStore = create<ConnectivityState>()((set) => ({
  isOnline: browserOnline(),
  setOnline: (isOnline) => set({ isOnline }),
}));

/** Follows the browser's online and offline events while mounted. */
export function useConnectivityListener(): void {
  useEffect(() => {
    const { setOnline } = useConnectivityStore.getState();
    const online = () => setOnline(true);
    const offline = () => setOnline(false);
    setOnline(browserOnline());
    window.addEventListener('online', online);
    window.addEventListener('offline', offline);
    return () => {
      window.removeEventListener('online', online);
      window.removeEventListener('offline', offline);
    };
  }, []);
}
