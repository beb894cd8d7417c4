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
 * Brings the signed-in layout back to the stored place at once, then keeps the place stored as it
 * changes. A server the list no longer holds, or a channel the server's list no longer holds, is
 * left again once the list has come; until then the place stands as it was. Answers the stop.
 */
export function keepPlace(): () => void {
  const target = storedPlace();
  if (target?.serverId) {
    const servers = useServerStore.getState();
    servers.setActiveServer(target.serverId);
    if (target.channelId) {
      servers.setActiveChannel(target.channelId);
      if (target.expanded) servers.setExpandedChatMode(true);
    }
  } else if (target?.dmChannelId) {
    useMessageStore.getState().setActiveDmChannel(target.dmChannelId);
  }

  // What the lists say of the place returned to, once each has come.
  let serverChecked = !target?.serverId;
  let channelChecked = !target?.serverId || !target.channelId;
  const check = () => {
    const servers = useServerStore.getState();
    if (!serverChecked && servers.servers.length > 0) {
      serverChecked = true;
      const gone = !servers.servers.some((s) => s.id === target?.serverId);
      if (gone && servers.activeServerId === target?.serverId) servers.setActiveServer(null);
    }
    if (!channelChecked && servers.activeServerId !== target?.serverId) channelChecked = true;
    if (!channelChecked && !servers.channelsLoading && servers.channels.length > 0) {
      channelChecked = true;
      const gone = !servers.channels.some((c) => c.id === target?.channelId);
      if (gone && servers.activeChannelId === target?.channelId) servers.setActiveChannel(null);
    }
  };

  // A check's own changes come back through the subscriptions: they are not checked again.
  let checking = false;
  const follow = () => {
    if (!checking && !(serverChecked && channelChecked)) {
      checking = true;
      try {
        check();
      } finally {
        checking = false;
      }
    }
    store(currentPlace());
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
