import { useCallback, useEffect, useRef, useState } from 'react';
import { readKey, TOKEN_KEY } from '../../session/storage';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { invokeHost, isHostRuntime } from '../../shell/host/host';
import { useT } from '../../shell/i18n/useT';
import { getMyConnections, type LinkedAccount } from '../connections';
import {
  LINK_PAGE_ORIGIN,
  LINKED_TOASTS,
  linkPageAddress,
  POPUP_FEATURES,
  STEAM_LINKED_MESSAGE,
  STEAM_LINKED_TITLE,
  type LinkPlatform,
} from './linkPages';
import { PLATFORMS } from './platforms';

export const LINK_POLL_MS = 2_000;
export const LINK_POLL_READS = 30;
const TITLE_CHECK_MS = 500;

/** Where a started link stands: its page is open and watched, or the watch ran out unanswered. */
export type LinkState = 'waiting' | 'timedOut';

/** Opens the address in the system browser through the host; false when that is not possible. */
async function openInSystemBrowser(url: string): Promise<boolean> {
  if (!isHostRuntime) return false;
  try {
    await invokeHost('plugin:opener|open_url', { url });
    return true;
  } catch {
    return false;
  }
}

/**
 * The account-link flow of the connections panel: opens the platform's link page and watches for
 * the new connection (a poll of the list, and for Steam the popup's message and title). A watch
 * that runs out says so, and the platform's card offers the link again.
 */
export function useAccountLink(connections: readonly LinkedAccount[], reload: () => Promise<void>) {
  const t = useT();
  const [states, setStates] = useState<Partial<Record<LinkPlatform, LinkState>>>({});
  const setState = useCallback(
    (platform: LinkPlatform, state: LinkState | null) =>
      setStates((s) => {
        const next = { ...s };
        if (state) next[platform] = state;
        else delete next[platform];
        return next;
      }),
    [],
  );
  const polls = useRef(new Map<LinkPlatform, number>());
  const steamPopup = useRef<Window | null>(null);
  const titleTimer = useRef<number>();
  const latest = useRef({ reload, t });
  useEffect(() => {
    latest.current = { reload, t };
  }, [reload, t]);

  const stopPoll = (platform: LinkPlatform) => {
    window.clearInterval(polls.current.get(platform));
    polls.current.delete(platform);
  };

  const completed = useCallback(
    async (platform: LinkPlatform) => {
      stopPoll(platform);
      setState(platform, null);
      if (platform === 'steam') {
        // One link is reported once: the popup's other sign (its title or its message) is no
        // longer watched.
        window.clearInterval(titleTimer.current);
        steamPopup.current = null;
      }
      toast.success(latest.current.t(LINKED_TOASTS[platform]));
      if (platform === 'steam') {
        await useAuthStore
          .getState()
          .refreshMe()
          .catch(() => undefined);
      }
      await latest.current.reload();
    },
    [setState],
  );

  useEffect(() => {
    const onMessage = (event: MessageEvent) => {
      const data = event.data as { type?: unknown } | null;
      if (data?.type !== STEAM_LINKED_MESSAGE) return;
      if (!steamPopup.current || event.source !== steamPopup.current) return;
      if (event.origin !== LINK_PAGE_ORIGIN) return;
      void completed('steam');
    };
    window.addEventListener('message', onMessage);
    const running = polls.current;
    return () => {
      window.removeEventListener('message', onMessage);
      window.clearInterval(titleTimer.current);
      window.clearInterval(running.get('steam'));
      running.delete('steam');
    };
  }, [completed]);

  const watchSteamTitle = (popup: Window) => {
    window.clearInterval(titleTimer.current);
    titleTimer.current = window.setInterval(() => {
      if (popup.closed) {
        window.clearInterval(titleTimer.current);
        return;
      }
      try {
        if (popup.document.title.startsWith(STEAM_LINKED_TITLE)) {
          window.clearInterval(titleTimer.current);
          popup.close();
          void completed('steam');
        }
      } catch {
        /* another origin's title cannot be read */
      }
    }, TITLE_CHECK_MS);
  };

  const startPoll = (platform: LinkPlatform) => {
    stopPoll(platform);
    let reads = 0;
    const timer = window.setInterval(() => {
      reads += 1;
      const last = reads >= LINK_POLL_READS;
      if (last) stopPoll(platform);
      // The last read decides: linked after all, or the wait is over without it.
      const timedOut = () => {
        if (!last || polls.current.has(platform)) return;
        setState(platform, 'timedOut');
        toast.error(
          latest.current.t('connections.linkTimedOut', {
            platform: PLATFORMS[platform].name,
          }),
        );
      };
      getMyConnections().then((list) => {
        if (polls.current.get(platform) !== timer && !last) return;
        if (list.some((c) => c.platform.toLowerCase() === platform)) void completed(platform);
        else timedOut();
      }, timedOut);
    }, LINK_POLL_MS);
    polls.current.set(platform, timer);
    setState(platform, 'waiting');
  };

  const start = async (platform: LinkPlatform) => {
    const token = readKey('local', TOKEN_KEY);
    if (!token) {
      toast.error(t('connections.notAuthenticated', 'Please log in first'));
      return;
    }
    const url = linkPageAddress(platform, token);
    if (!(await openInSystemBrowser(url))) {
      const popup = window.open(url, `brivan-link-${platform}`, POPUP_FEATURES[platform]);
      if (platform === 'steam' && popup) {
        steamPopup.current = popup;
        watchSteamTitle(popup);
      }
    }
    if (!connections.some((c) => c.platform.toLowerCase() === platform)) startPoll(platform);
  };
  return { start, states };
}
