import { lazy } from 'react';

// The dashboard's heavier parts load the first time they show: the grid with its drag library,
// the post editor and the voice participant menu.
export const DashboardGrid = lazy(() =>
  import('./DashboardGrid').then((m) => ({ default: m.DashboardGrid })),
);
export const BoardPostEditor = lazy(() =>
  import('../boards/BoardPostEditor').then((m) => ({ default: m.BoardPostEditor })),
);
export const VoiceParticipantMenu = lazy(() =>
  import('../../voice/menu/VoiceParticipantMenu').then((m) => ({
    default: m.VoiceParticipantMenu,
  })),
);
