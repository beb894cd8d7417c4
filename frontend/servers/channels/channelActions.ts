import { serverService, type CategoryData, type CreateChannelData } from '../serverService';
import type { Channel, ChannelType } from '../types';
import { useServerStore } from '../useServerStore';

const store = () => useServerStore.getState();

/** What a create form sends: the trimmed name, with the category and the topic only when set. */
export function newChannelData(
  name: string,
  type: ChannelType,
  categoryId: string,
  topic = '',
): CreateChannelData {
  return {
    name: name.trim(),
    type,
    ...(categoryId ? { categoryId } : {}),
    ...(topic.trim() ? { topic: topic.trim() } : {}),
  };
}

/**
 * Creates a channel and lists it through `addChannel`, so a "server:channel_created" event that
 * came first leaves it listed once. Errors pass to the caller.
 */
export async function createChannel(serverId: string, data: CreateChannelData): Promise<Channel> {
  const channel = await serverService.createChannel(serverId, data);
  if (store().activeServerId === serverId) store().addChannel(channel);
  return channel;
}

export async function createCategory(serverId: string, data: CategoryData): Promise<void> {
  const category = await serverService.createCategory(serverId, data);
  if (store().activeServerId === serverId) store().addCategory(category);
}

/** Sets a channel's icon (null returns to the type icon); errors pass to the caller. */
export async function setChannelIcon(channel: Channel, icon: string | null): Promise<void> {
  await serverService.updateChannel(channel.serverId, channel.id, { icon });
  store().updateChannel(channel.id, { icon });
}

/** Deletes a channel; a refusal leaves it in place without a message. */
export async function deleteChannel(channel: Channel): Promise<void> {
  try {
    await serverService.deleteChannel(channel.serverId, channel.id);
    store().removeChannel(channel.id);
  } catch {
    /* the channel stays */
  }
}

/**
 * Saves a channel's name and topic. A blank topic is sent as null so the server clears it too;
 * the store takes the answer. Errors pass to the caller.
 */
export async function saveChannelGeneral(
  channel: Pick<Channel, 'id' | 'serverId'>,
  name: string,
  topic: string,
): Promise<void> {
  const trimmedTopic = topic.trim();
  const answer = await serverService.updateChannel(channel.serverId, channel.id, {
    name: name.trim(),
    topic: trimmedTopic === '' ? null : trimmedTopic,
  });
  store().updateChannel(channel.id, { name: answer.name, topic: answer.topic ?? undefined });
}
