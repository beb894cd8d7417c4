import { catchUpHeldChannels } from '../chat/channelCatchUp';
import { chatSocketHandlers } from '../chat/chatEvents';
import { forgetLinkPreviews } from '../chat/linkPreviewCache';
import { clearTypingTimers } from '../chat/typingNames';
import { forgetOpenRoom } from '../chat/useChat';
import { useChatInputStore } from '../chat/useChatInputStore';
import { usePendingFileStore } from '../chat/usePendingFiles';
import { useMessageStore } from '../chat/useMessageStore';
import { usePreviewFailures } from '../servers/dashboard/previewFailures';
import { matchmakingSocketHandlers } from '../games/matchmakingEvents';
import { useLfgStore } from '../games/useLfgStore';
import { usePartyStore } from '../games/usePartyStore';
import { resetMatchmaking } from '../games/useMatchmakingStore';
import { useRatingDialogStore } from '../games/useRatingDialogStore';
import { decorationSocketHandlers } from '../profile/decorationEvents';
import { useProfileModalStore } from '../profile/useProfileModalStore';
import { useProfileRevisions, userChangeSocketHandlers } from '../profile/userChanges';
import { clearProfileCache } from '../profile/views/popoverCache';
import { realtimeSocketHandlers } from '../realtime/realtimeHandlers';
import { forgetLiveStatuses } from '../realtime/liveStatuses';
import { registerResyncStep, type ResyncStep } from '../realtime/resync';
import { forgetHeldRooms } from '../realtime/rooms';
import {
  REALTIME_AREA,
  registerSocketHandlers,
  type SocketHandlers,
} from '../realtime/socketHandlers';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { boardSocketHandlers } from '../servers/boards/boardEvents';
import { reloadShownBoards } from '../servers/boards/boardLoads';
import { useBoardStore } from '../servers/boards/useBoardStore';
import { forgetMemberSync, reloadHeldMemberLists } from '../servers/memberSync';
import { rereadServerList } from '../servers/serverActions';
import { reloadVoiceParticipants, serverSocketHandlers } from '../servers/serverEvents';
import { useServerStore } from '../servers/useServerStore';
import { registerUpgradePrompt, type UpgradeContext } from '../session/api';
import { registerUserStore, type EndingSession } from '../session/resetRegistry';
import { useAuthStore } from '../session/useAuthStore';
import { closeReport } from '../settings/report/useReportStore';
import { paymentSocketHandlers } from '../shop/paymentEvents';
import { forgetStartedCheckouts } from '../shop/startedCheckouts';
import { useSubscriptionStore } from '../shop/useSubscriptionStore';
import { useVelmBalanceStore } from '../shop/useVelmBalanceStore';
import { endCallOnExit } from '../social/calls/callOnExit';
import { leaveCallRoom } from '../social/calls/dmCallRoom';
import { dmCallSocketHandlers, isDirectCallActive } from '../social/calls/dmCallSocketHandlers';
import { catchUpDms } from '../social/dmCatchUp';
import { reloadFriends } from '../social/friendLoading';
import { findFriend, rejoinOpenDm, socialSocketHandlers } from '../social/socialEvents';
import { useFriendStore } from '../social/useFriendStore';
import { useLostRoomStore } from '../voice/LostRoomNotice';
import { keepLostRoomMark } from '../voice/lostRoom';
import { mergeSocketHandlers } from '../voice/merge/mergeSocketHandlers';
import { useVoiceMergeStore } from '../voice/merge/useVoiceMergeStore';
import { closeSharePicker } from '../voice/share/sharePicker';
import { leaveOnExit, leaveVoiceOnSignOut } from '../voice/voiceSession';
import { rejoinVoiceChannel, voiceSocketHandlers } from '../voice/voiceSocketHandlers';
import { forgetPlace } from './layout/keptPlace';
import { forgetAccountSettings } from './preferences/useSettingsStore';

// The one place where the areas are joined to each other. No module registers anything when it
// is imported: every handler table, resync step, sign-out reset and cross-area answer is listed
// here, and the application's root module connects them once, before the first render.

/** Every area's handlers of the server events, in the order they run (the realtime area first). */
export const SOCKET_AREAS: ReadonlyArray<readonly [string, SocketHandlers]> = [
  [REALTIME_AREA, realtimeSocketHandlers({ isDirectCallActive, findFriend })],
  ['chat', chatSocketHandlers],
  ['servers', serverSocketHandlers],
  ['social', socialSocketHandlers],
  ['dmCalls', dmCallSocketHandlers],
  ['voice', voiceSocketHandlers],
  ['voiceMerge', mergeSocketHandlers],
  ['profile', { ...decorationSocketHandlers, ...userChangeSocketHandlers }],
  ['shop', paymentSocketHandlers],
  ['boards', boardSocketHandlers],
  ['matchmaking', matchmakingSocketHandlers],
];

/**
 * The areas' steps after every (re)connect, once the held channel rooms are joined again: the
 * open conversation, the voice room, every voice channel's occupants; then what was missed while
 * the connection was down: the server list, members and friends with their statuses, the held
 * channels' and conversations' newest messages (with their unread counts), the shown boards.
 */
export const RESYNC_STEPS: ReadonlyArray<readonly [string, ResyncStep]> = [
  ['social', rejoinOpenDm],
  ['voice', rejoinVoiceChannel],
  ['servers', reloadVoiceParticipants],
  ['serverList', rereadServerList],
  ['members', reloadHeldMemberLists],
  ['friends', reloadFriends],
  ['chat', catchUpHeldChannels],
  ['dms', catchUpDms],
  ['boards', reloadShownBoards],
];

/** What holds one account's data, emptied at sign-out so the next account never sees it. */
export const USER_STORE_RESETS: ReadonlyArray<(ending: EndingSession) => void> = [
  () => useServerStore.getState().reset(),
  forgetMemberSync,
  () => useMessageStore.getState().reset(),
  () => usePreviewFailures.getState().reset(),
  () => useChatInputStore.getState().reset(),
  () => usePendingFileStore.getState().reset(),
  clearTypingTimers,
  forgetLinkPreviews,
  forgetOpenRoom,
  forgetHeldRooms,
  forgetLiveStatuses,
  () => useNotificationStore.getState().reset(),
  () => useFriendStore.getState().reset(),
  leaveCallRoom,
  leaveVoiceOnSignOut,
  () => useLostRoomStore.getState().reset(),
  () => useVoiceMergeStore.getState().reset(),
  closeSharePicker,
  () => useProfileModalStore.getState().reset(),
  clearProfileCache,
  () => useProfileRevisions.getState().reset(),
  closeReport,
  forgetAccountSettings,
  () => useSubscriptionStore.getState().reset(),
  () => useVelmBalanceStore.getState().reset(),
  forgetStartedCheckouts,
  () => useBoardStore.getState().reset(),
  () => useLfgStore.getState().reset(),
  resetMatchmaking,
  () => usePartyStore.getState().reset(),
  () => useRatingDialogStore.getState().reset(),
  forgetPlace,
];

/**
 * What the app's quit (the tray's "Quit", an ending signal) waits for: the direct call ends for
 * the other side and the voice room is left, both at once, each within its own deadline.
 */
export const leaveBeforeQuit = (): Promise<void> =>
  Promise.all([endCallOnExit(), leaveOnExit()]).then(() => undefined);

/** Every plan refusal of the API opens the upgrade prompt (the call still fails). */
const showUpgrade = (context: UpgradeContext) =>
  useSubscriptionStore.getState().showUpgrade(context);

/** Connects every area to the others; answers the function that takes it all apart again. */
export function composeApp(): () => void {
  const undo = [
    ...SOCKET_AREAS.map(([area, handlers]) => registerSocketHandlers(area, handlers)),
    ...RESYNC_STEPS.map(([area, step]) => registerResyncStep(area, step)),
    ...USER_STORE_RESETS.map((reset) => registerUserStore(reset)),
    registerUpgradePrompt(showUpgrade),
    keepLostRoomMark(() => useAuthStore.getState().user?.id),
  ];
  return () => {
    for (const step of undo) step();
  };
}
