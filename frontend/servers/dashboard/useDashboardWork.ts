import { useEffect, useMemo, useRef, useState } from 'react';
import { useChat } from '../../chat/useChat';
import { registerChatProps } from '../../chat/useChatInputStore';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import type { ServerDecorations } from '../../profile/cosmetics/types';
import { shopService } from '../../shop/shopService';
import { loadBoard } from '../boards/boardLoads';
import { isVoiceChannelType, type Channel, type Server } from '../types';
import { useServerStore } from '../useServerStore';
import { holdAndPreload } from './roomPreload';

/** Holds the rooms of the server's chat channels and preloads their newest messages. */
export function useDashboardRooms(channels: readonly Channel[]): void {
  const preloaded = useRef(new Set<string>());
  const listed = channels
    .filter((c) => !isVoiceChannelType(c.type))
    .map((c) => c.id)
    .join(',');
  useEffect(
    () => (listed ? holdAndPreload(listed.split(','), preloaded.current) : undefined),
    [listed],
  );
}

/**
 * Reads every board channel's posts each time the dashboard shows them: posts made while it was
 * not shown (its rooms let go) reach the cards. Held posts stay shown while they are read.
 */
export function useBoardLoads(serverId: string, channels: readonly Channel[]): void {
  const boards = channels
    .filter((c) => c.type === 'BOARD')
    .map((c) => c.id)
    .join(',');
  useEffect(() => {
    if (!boards) return;
    for (const channelId of boards.split(',')) void loadBoard(serverId, channelId);
  }, [serverId, boards]);
}

/**
 * Hands the bottom bar's composer the selected chat channel of this dashboard's server, as long
 * as one is selected. The composer is named after the channel its send goes to; a channel of
 * another server is never bound here.
 */
export function useComposerBinding(serverId: string): void {
  const chat = useChat();
  const channel = useServerStore((s) =>
    s.activeServerId === serverId
      ? s.channels.find((c) => c.id === s.activeChannelId && c.serverId === serverId)
      : undefined,
  );
  const bound = channel && !isVoiceChannelType(channel.type) && channel.type !== 'BOARD';
  const channelId = bound ? channel.id : undefined;
  const name = channel?.name;
  const { sendMessage, uploadFile, handleTyping } = chat;
  useEffect(() => {
    if (!channelId) return;
    return registerChatProps({
      onSend: (text, attachments) => sendMessage(text, undefined, attachments),
      onUploadFile: uploadFile,
      onTyping: handleTyping,
      placeholder: name,
      channelId,
      serverId,
      draftKey: `channel:${channelId}`,
    });
  }, [channelId, name, serverId, sendMessage, uploadFile, handleTyping]);
}

export interface DashboardDecorations {
  backgroundEffect: string | null;
  frameEffect: string | null;
}

/** The server's equipped background effect and channel frame, reloaded when either changes. */
export function useServerDecorations(server: Server): DashboardDecorations {
  const [loaded, setLoaded] = useState<ServerDecorations | null>(null);
  const animationsOff = useSettingsStore((s) => s.disableDecorationAnimations);
  useEffect(() => {
    let live = true;
    shopService
      .getServerDecorations(server.id)
      .then((found) => live && setLoaded(found))
      .catch(() => {
        /* no decorations */
      });
    return () => {
      live = false;
    };
  }, [server.id, server.activeBackgroundId, server.activeChannelFrameId]);
  return useMemo(
    () => ({
      backgroundEffect: loaded?.background?.styleConfig?.backgroundEffect ?? null,
      frameEffect: animationsOff ? null : (loaded?.channelFrame?.styleConfig?.frameEffect ?? null),
    }),
    [loaded, animationsOff],
  );
}
