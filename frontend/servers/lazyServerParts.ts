import { lazy } from 'react';

// The rail's heavier parts load the first time they show: the sortable list (with its drag
// library), the menus and the dialogs.
export const RailServerList = lazy(() =>
  import('./RailServerList').then((m) => ({ default: m.RailServerList })),
);
export const CreateServerModal = lazy(() =>
  import('./CreateServerModal').then((m) => ({ default: m.CreateServerModal })),
);
export const ServerContextMenu = lazy(() =>
  import('./ServerContextMenu').then((m) => ({ default: m.ServerContextMenu })),
);
export const InviteModal = lazy(() =>
  import('./InviteModal').then((m) => ({ default: m.InviteModal })),
);
export const ServerSettingsModal = lazy(() =>
  import('./ServerSettingsModal').then((m) => ({ default: m.ServerSettingsModal })),
);
export const MemberList = lazy(() =>
  import('./MemberList').then((m) => ({ default: m.MemberList })),
);
