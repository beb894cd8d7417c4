import type { RealtimeSocket } from '../realtime/useSocketEvents';

export function useGameDetection(_socket: RealtimeSocket | null): void {}
