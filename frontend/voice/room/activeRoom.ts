import type { Room } from 'livekit-client';

// The room the user is in, for the controls that live outside it (the bottom bar).
let active: Room | null = null;

export function setActiveRoom(room: Room | null): void {
  active = room;
}

export const getActiveRoom = (): Room | null => active;
