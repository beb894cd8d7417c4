import { useEffect } from 'react';
import { useMessageStore } from '../../chat/useMessageStore';
import { useServerStore } from '../../servers/useServerStore';
import { readKey, removeKey, writeKey } from '../../session/storage';
import { id, v } from '../records/check';

/**
 * Session-storage key of the screen the user is on: the server and channel, or the conversation.
 * It outlives a reload of the page (its process ended, the user pressed reload) but not the
 * browsing session, and a sign-out empties it.
 */
export const PLACE_KEY = 'brivan_place';

const placeSchema = v.object({
  serverId: v.nullable(id()),
  channelId: v.nullable(id()),
  expanded: v.boolean(),
  dmChannelId: v.nullable(id()),
});

export type Place = v.InferOutput<typeof placeSchema>;

function currentPlace(): Place {
  const servers = useServerStore.getState();
  return {
    serverId: servers.activeServerId,
    channelId: servers.activeChannelId,
    expanded: servers.expandedChatMode,
    dmChannelId: useMessageStore.getState().activeDmChannelId,
  };
}

function storedPlace(): Place | null {
  const text = readKey('session', PLACE_KEY);
  if (!text) return null;
  try {
    const result = v.safeParse(placeSchema, JSON.parse(text));
    return result.success ? result.output : null;
  } catch {
    return null;
  }
}

function store(place: Place): void {
  if (place.serverId === null && place.dmChannelId === null) removeKey('session', PLACE_KEY);
  else writeKey('session', PLACE_KEY, JSON.stringify(place));
}

/**
 * Brings the signed-in layout back to the stored place, then keeps the place stored as it
 * changes. The server is opened once the server list holds it and the channel once the server's
 * channels hold it; a choice of the user's own before that ends the return. Answers the stop.
 */
export function keepPlace(): () => void {
  const target = storedPlace();
  let returning = target !== null && (target.serverId !== null || target.dmChannelId !== null);

  const done = () => {
    returning = false;
    store(currentPlace());
  };

  const step = () => {
    if (!returning || !target) return;
    const servers = useServerStore.getState();
    const dm = useMessageStore.getState().activeDmChannelId;
    if (target.serverId === null) {
      returning = false;
      if (dm === null) useMessageStore.getState().setActiveDmChannel(target.dmChannelId);
      done();
      return;
    }
    // Something else chosen meanwhile: that is where the user is now.
    if (
      dm !== null ||
      (servers.activeServerId !== null && servers.activeServerId !== target.serverId)
    ) {
      done();
      return;
    }
    if (servers.activeServerId === null) {
      if (servers.servers.some((s) => s.id === target.serverId)) {
        servers.setActiveServer(target.serverId);
        // Its channels may be held already.
        step();
      }
      return;
    }
    if (target.channelId === null) {
      done();
      return;
    }
    if (servers.activeChannelId !== null && servers.activeChannelId !== target.channelId) {
      done();
      return;
    }
    if (servers.channels.some((c) => c.id === target.channelId)) {
      returning = false;
      servers.setActiveChannel(target.channelId);
      if (target.expanded) servers.setExpandedChatMode(true);
      done();
    } else if (!servers.channelsLoading) {
      // The channel is gone: the server's dashboard is the nearest place.
      done();
    }
  };

  // A step's own changes come back through the subscriptions: they are not stepped again.
  let stepping = false;
  const follow = () => {
    if (!returning) store(currentPlace());
    else if (!stepping) {
      stepping = true;
      try {
        step();
      } finally {
        stepping = false;
      }
    }
  };
  const stopServers = useServerStore.subscribe(follow);
  const stopMessages = useMessageStore.subscribe(follow);
  follow();
  return () => {
    stopServers();
    stopMessages();
  };
}

/** Forgets the stored place (at sign-out, so that the next account starts at home). */
export function forgetPlace(): void {
  removeKey('session', PLACE_KEY);
}

/** Mounted once by the signed-in layout. */
export function useKeptPlace(): void {
  useEffect(() => keepPlace(), []);
}
