import { lazy } from 'react';

// The header's dialogs and the channel menus load the first time they open.
export const CreateChannelModal = lazy(() =>
  import('./CreateChannelModal').then((m) => ({ default: m.CreateChannelModal })),
);
export const CreateBoardModal = lazy(() =>
  import('./CreateBoardModal').then((m) => ({ default: m.CreateBoardModal })),
);
export const CategoryModal = lazy(() =>
  import('./CategoryModal').then((m) => ({ default: m.CategoryModal })),
);
export const ChannelContextMenu = lazy(() =>
  import('./ChannelContextMenu').then((m) => ({ default: m.ChannelContextMenu })),
);
export const ColorPalettePopup = lazy(() =>
  import('./ColorPalettePopup').then((m) => ({ default: m.ColorPalettePopup })),
);
export const ChannelSettingsModal = lazy(() =>
  import('./ChannelSettingsModal').then((m) => ({ default: m.ChannelSettingsModal })),
);
export const VoiceMergeDialog = lazy(() =>
  import('../../voice/VoiceMergeDialog').then((m) => ({ default: m.VoiceMergeDialog })),
);
