import { lazy } from 'react';

// The chat screens load the first time they show: the channel view with its message renderers,
// and the composer (its picker and the emoji table load later still, when first opened).
const composer = () => import('./MessageComposer');

// The channel view always comes with the bottom bar's composer: both load together.
export const ChannelChatView = lazy(() => {
  void composer();
  return import('./ChannelChatView').then((m) => ({ default: m.ChannelChatView }));
});
export const MessageComposer = lazy(() => composer().then((m) => ({ default: m.MessageComposer })));
