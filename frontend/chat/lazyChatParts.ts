import { lazy } from 'react';

// The chat screens load the first time they show: the channel view with its message renderers,
// and the composer (its picker and the emoji table load later still, when first opened).
const composer = () => import('./MessageComposer');
const channelView = () => import('./ChannelChatView');

// The channel view always comes with the bottom bar's composer: both load together.
export const ChannelChatView = lazy(() => {
  void composer();
  return channelView().then((m) => ({ default: m.ChannelChatView }));
});
export const MessageComposer = lazy(() => composer().then((m) => ({ default: m.MessageComposer })));

let preloaded = false;

/**
 * Starts loading the channel view and the composer ahead of their first showing, so a channel
 * opened a moment later paints without waiting for its code. Called when a server's view shows;
 * only the first call does anything, and a failed load is left for the view itself to meet.
 */
export function preloadChannelChat(): void {
  if (preloaded) return;
  preloaded = true;
  composer().catch(() => undefined);
  channelView().catch(() => undefined);
}
