import { createElement, lazy, useState, type ComponentType } from 'react';

// The chat screens load the first time they show: the channel view with its message renderers,
// and the composer (its picker and the emoji table load later still, when first opened).
const composer = () => import('./MessageComposer');
const channelView = () => import('./ChannelChatView');

/** The channel view's component once its code is in. */
let loadedView: ComponentType | undefined;
const viewCode = () =>
  channelView().then((m) => {
    loadedView = m.ChannelChatView;
    return m;
  });

// The channel view always comes with the bottom bar's composer: both load together.
const LazyChannelChatView = lazy(() => {
  void composer();
  return viewCode().then((m) => ({ default: m.ChannelChatView }));
});

/**
 * The channel view; drawn at once when its code came in ahead (a lazy component waits for one
 * more pass even then, and the first rows with it). Which of the two is drawn is chosen once per
 * showing, so the view is never drawn afresh while it shows.
 */
export function ChannelChatView() {
  const [View] = useState<ComponentType>(() => loadedView ?? LazyChannelChatView);
  return createElement(View);
}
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
  viewCode().catch(() => undefined);
}
