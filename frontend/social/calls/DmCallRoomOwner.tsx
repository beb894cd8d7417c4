import { useEffect } from 'react';
import { startCallRoomOwner } from './dmCallRoom';

/** Holds the page's one call room; the main layout mounts it once. Renders nothing. */
export function DmCallRoomOwner() {
  useEffect(() => startCallRoomOwner(), []);
  return null;
}
