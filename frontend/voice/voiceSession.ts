import { playVoiceJoinSound, playVoiceLeaveSound } from '../realtime/sounds';
import { getApiErrorReason } from '../session/apiErrors';
import type { EndingSession } from '../session/resetRegistry';
import { useAuthStore } from '../session/useAuthStore';
import { toast } from '../shell/feedback/useToastStore';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { isChannelOnScreen } from './channelOnScreen';
import { sendFinalLeave } from './finalLeave';
import { MEDIA_SERVER_URL } from './mediaServer';
import { useVoiceMergeStore } from './merge/useVoiceMergeStore';
import {
  loadChannelRoom,
  loadedChannelRoom,
  loadVoiceRoomSession,
  type ChannelRoomModule,
} from './room/loadRoomSession';
import { userIdList, voiceServerView } from './serverView';
import { useVoiceStore } from './useVoiceStore';
import type { VoiceToken } from './types';
import { voiceService } from './voiceService';

export const NOT_CONFIGURED_TEXT = 'LiveKit yapılandırılmamış';
export const CONNECTION_FAILED_TEXT = 'Bağlantı başarısız';

const voice = () => useVoiceStore.getState();
const ownId = () => useAuthStore.getState().user?.id;

function stopShare(): void {
  try {
    voice().stopScreenShare();
  } catch {
    // A share that fails to stop does not keep the user in the room.
  }
}

/** A merged room is left with the user's own: leaving, a kick or a move ends it for this client. */
export function leaveMerge(): void {
  const merge = useVoiceMergeStore.getState();
  if (merge.isMerged) merge.clearMerge();
}

/**
 * The media room a join or a move started: the session makes and connects it as soon as the
 * server has let the user in, while the views that show it render. Until the store is
 * connected to it (`live`), what it reports is kept for the join to read.
 */
interface RoomAttempt {
  channelId: string;
  outcome: 'connecting' | 'connected' | 'failed';
  live: boolean;
  /** Stops following the store. */
  release: () => void;
}

let attempt: RoomAttempt | null = null;

/** Leaves the started room, connected or not; nothing it reports afterwards counts. */
function endStartedRoom(): void {
  attempt?.release();
  attempt = null;
  loadedChannelRoom()?.endChannelRoom();
}

/**
 * Starts the room at once, before the store shows it, so that the views find it held and never
 * connect one of their own beside it. Without the room's code, nothing is started: the views
 * make their own room when they mount.
 */
function startRoom(
  rooms: ChannelRoomModule | null,
  channelId: string,
  answer: VoiceToken,
  muted: boolean,
): RoomAttempt | null {
  endStartedRoom();
  if (!rooms) return null;
  const mine: RoomAttempt = {
    channelId,
    outcome: 'connecting',
    live: false,
    // A store that lets go of the room (reset at sign-out, another token) ends it.
    release: useVoiceStore.subscribe((state) => {
      if (mine.live && (!state.isConnected || state.livekitToken !== answer.token)) {
        endStartedRoom();
      }
    }),
  };
  attempt = mine;
  const current = () => attempt === mine;
  const failed = () => {
    if (!current()) return;
    mine.outcome = 'failed';
    if (mine.live) roomFailed(channelId);
  };
  rooms.startChannelRoom(
    {
      channelId,
      token: answer.token,
      url: MEDIA_SERVER_URL,
      limits: answer.qualityLimits ?? null,
      muted,
    },
    {
      onConnected: () => {
        if (!current()) return;
        mine.outcome = 'connected';
        if (mine.live) roomConnected(channelId);
      },
      onFailed: failed,
      onDisconnected: () => {
        if (!current()) return;
        if (mine.live) roomDisconnected(channelId);
        else failed();
      },
    },
  );
  return mine;
}

/** The store is now connected to the started room: what it reported so far takes effect. */
function goLive(mine: RoomAttempt | null): void {
  if (!mine || attempt !== mine) return;
  mine.live = true;
  if (mine.outcome === 'connected') roomConnected(mine.channelId);
  else if (mine.outcome === 'failed') roomFailed(mine.channelId);
}

/** Counts moves, so that a move the user left during (or a later one overtook) stops. */
let moveCount = 0;

/**
 * The join under way. A sign-out or the loss of its server abandons it: what its requests answer
 * afterwards changes nothing here, and a join the server already took is left with the session
 * that made it (`leaveWith`; null: no leave is owed).
 */
interface PendingJoin {
  channelId: string;
  serverId: string | null;
  abandoned: boolean;
  leaveWith: string | null;
}

let pendingJoin: PendingJoin | null = null;

/** Abandons the join under way, if any; `leaveWith` is the token its leave goes out with. */
function abandonJoin(leaveWith: string | null): void {
  const join = pendingJoin;
  if (!join) return;
  pendingJoin = null;
  join.abandoned = true;
  join.leaveWith = leaveWith;
  endStartedRoom();
}

/** Leaves the room the store is in: the server's list, the leave request, the store. */
function leaveRoom({ tellServer = true }: { tellServer?: boolean } = {}): void {
  // A move under way ends here: the user is out, not on the way to another room.
  moveCount += 1;
  if (voice().isMoving) voice().setMoving(false);
  endStartedRoom();
  stopShare();
  const channelId = voice().activeVoiceChannelId;
  useVoiceStore.setState({ isConnected: false });
  const me = ownId();
  if (channelId) {
    if (me) voiceServerView.removeParticipant(channelId, me);
    if (tellServer) void voiceService.leaveChannel(channelId).catch(() => {});
  }
  leaveMerge();
  voice().disconnect();
}

/**
 * The voice part of a sign-out: a join under way is abandoned (its room never connects under the
 * next account), and the room is left on the server with the ending session's token.
 */
export function leaveVoiceOnSignOut({ token }: EndingSession): void {
  moveCount += 1;
  abandonJoin(token);
  endStartedRoom();
  const channelId = voice().activeVoiceChannelId;
  if (channelId) void sendFinalLeave(channelId, token);
  useVoiceStore.getState().reset();
}

/**
 * The user is no longer a member of the server (left it, kicked, banned): its voice room, share
 * and camera end at once, and a join into one of its channels is abandoned. The server has taken
 * the user out already, so no leave is sent.
 */
export function leaveRemovedServer(serverId: string): void {
  if (pendingJoin?.serverId === serverId) {
    abandonJoin(null);
    const store = voice();
    store.setConnectingToChannelId(null);
    store.setConnecting(false);
  }
  const current = voice();
  const channelId = current.activeVoiceChannelId;
  const roomServer =
    current.activeVoiceServerId ??
    (channelId ? voiceServerView.findChannel(channelId)?.serverId : null);
  if (channelId && roomServer === serverId) leaveRoom({ tellServer: false });
}

/**
 * Leaves the room because the page or the app ends: the leave goes out kept alive, so the others
 * see the user go at once rather than when the server times the user out. Answers once the
 * leave was answered or its deadline passed.
 */
export function leaveOnExit(): Promise<void> {
  const channelId = voice().activeVoiceChannelId;
  if (!channelId) return Promise.resolve();
  endStartedRoom();
  stopShare();
  const sent = sendFinalLeave(channelId, useAuthStore.getState().token);
  useVoiceStore.setState({ isConnected: false });
  const me = ownId();
  if (me) voiceServerView.removeParticipant(channelId, me);
  leaveMerge();
  voice().disconnect();
  return sent;
}

/**
 * How the user leaves: the channel card's leave plays the leave tone first; the room's own
 * report of its end does nothing during a move (the old room ends on its way to the new one);
 * the voice view's and the bottom bar's leave just leave, a move under way included.
 */
export type LeaveControl = 'card' | 'room' | 'view' | 'bar';

export function leaveVoice(control: LeaveControl): void {
  if (control === 'room' && voice().isMoving) return;
  if (!voice().activeVoiceChannelId && !voice().isConnected) return;
  if (control === 'card') playVoiceLeaveSound();
  leaveRoom();
}

const failureText = (error: unknown) => getApiErrorReason(error) ?? CONNECTION_FAILED_TEXT;

/** How long a token fetched ahead of a join may be used for it. */
export const TOKEN_REUSE_MS = 30_000;

let prefetched: {
  userId: string | undefined;
  channelId: string;
  at: number;
  answer: Promise<VoiceToken>;
} | null = null;

const freshFor = (held: typeof prefetched, channelId: string): held is NonNullable<typeof held> =>
  held !== null &&
  held.channelId === channelId &&
  held.userId === ownId() &&
  Date.now() - held.at < TOKEN_REUSE_MS;

/**
 * Asks for a channel's token before the user joins (the join view shows, the pointer nears the
 * join button), so that the join does not wait for it. A token is used by one join at most.
 */
export function prefetchVoiceToken(channelId: string): void {
  const current = voice();
  if (current.isConnecting || current.activeVoiceChannelId === channelId) return;
  if (freshFor(prefetched, channelId)) return;
  const answer = voiceService.getToken(channelId);
  // A failed prefetch is asked again by the join itself.
  answer.catch(() => {});
  prefetched = { userId: ownId(), channelId, at: Date.now(), answer };
}

/** The token for a join: the one fetched ahead when it is fresh and came, else a new one. */
function tokenForJoin(channelId: string): Promise<VoiceToken> {
  const held = prefetched;
  prefetched = null;
  if (!freshFor(held, channelId)) return voiceService.getToken(channelId);
  return held.answer.catch(() => voiceService.getToken(channelId));
}

/**
 * A join of `channelId` failed: the join view's banner holds the reason, and away from the
 * channel (a card on the dashboard, home, the shop) a notice says it, since the banner is not seen.
 */
function joinFailed(channelId: string, text: string): void {
  voice().setConnectionError(text);
  if (!isChannelOnScreen(channelId)) toast.error(text);
}

/** Joins a voice or video channel: token, announcement, participants, then the room. */
export async function connectToChannel(channelId: string): Promise<void> {
  const current = voice();
  if (current.isConnecting) return;
  if (current.isConnected && current.activeVoiceChannelId === channelId) return;
  if (current.isConnected && current.activeVoiceChannelId) leaveRoom();

  const store = voice();
  const join: PendingJoin = {
    channelId,
    serverId: voiceServerView.findChannel(channelId)?.serverId ?? voiceServerView.activeServerId(),
    abandoned: false,
    leaveWith: null,
  };
  pendingJoin = join;
  /** An abandoned join stops here; the leave it owes goes out with its own session's token. */
  const gone = (announced: boolean) => {
    if (!join.abandoned) return false;
    if (announced && join.leaveWith) void sendFinalLeave(channelId, join.leaveWith);
    return true;
  };
  store.setConnecting(true);
  store.setConnectingToChannelId(channelId);
  store.setConnectionError(null);
  // The room's code loads while the requests are answered (a failure shows when the room mounts).
  void loadVoiceRoomSession().catch(() => {});
  const roomCode = loadChannelRoom().catch(() => null);
  let announced = false;
  try {
    const answer = await tokenForJoin(channelId);
    if (gone(false)) return;
    if (!answer?.configured || !answer.token) {
      pendingJoin = null;
      store.setConnectingToChannelId(null);
      joinFailed(channelId, NOT_CONFIGURED_TEXT);
      store.setConnecting(false);
      return;
    }
    // The list is asked right behind the announcement, so that the two answers come together.
    const joining = voiceService.joinChannel(channelId);
    const listing = voiceService.getParticipants(channelId);
    // Either may fail first: neither failure goes unhandled while the other is awaited.
    listing.catch(() => {});
    await joining;
    announced = true;
    if (gone(true)) return;
    // The media room connects from here, while the list is answered and the views render.
    const muted = voice().isMuted || useSettingsStore.getState().muteOnJoin;
    const rooms = await roomCode;
    if (gone(true)) return;
    const room = startRoom(rooms, channelId, answer, muted);
    const participants = userIdList(await listing);
    if (gone(true)) return;
    pendingJoin = null;
    if (room?.outcome === 'failed') throw new Error(CONNECTION_FAILED_TEXT);

    // The answer's own address is not used: every channel room is on the one media server.
    store.setToken(answer.token, MEDIA_SERVER_URL);
    store.setQualityLimits(answer.qualityLimits ?? null);
    const channel = voiceServerView.findChannel(channelId);
    const serverId = channel?.serverId ?? (channel ? voiceServerView.activeServerId() : null);
    store.setVoiceChannel(channelId, channel?.name ?? null);
    store.setVoiceServerId(serverId);
    // Joining muted reads as muted: the microphone goes out only once the user unmutes.
    if (useSettingsStore.getState().muteOnJoin) useVoiceStore.setState({ isMuted: true });
    store.setParticipants(participants);
    store.setConnected(true);
    if (channel && serverId) {
      useSettingsStore
        .getState()
        .setRecentVoiceChannel({ channelId, channelName: channel.name, serverId });
    }
    goLive(room);
  } catch (error) {
    if (gone(announced)) return;
    if (pendingJoin === join) pendingJoin = null;
    endStartedRoom();
    if (announced) void voiceService.leaveChannel(channelId).catch(() => {});
    store.setConnectingToChannelId(null);
    joinFailed(channelId, failureText(error));
    store.setConnecting(false);
  }
}

/** The server moved the own user into another channel: a new room, no join request. */
export async function followMove(toChannelId: string): Promise<void> {
  const store = voice();
  const mine = ++moveCount;
  const overtaken = () => mine !== moveCount;
  store.setMoving(true);
  store.setConnecting(true);
  store.setConnectingToChannelId(toChannelId);
  const stopMove = () => {
    store.setConnecting(false);
    store.setConnectingToChannelId(null);
    store.setMoving(false);
  };
  try {
    const answer = await voiceService.getToken(toChannelId);
    // The user left while the token was on its way: the move ends with the room.
    if (overtaken()) return;
    if (!answer?.configured || !answer.token) {
      stopMove();
      return;
    }
    stopShare();
    // The new room starts without the camera: the flag says so until the user turns it on.
    if (voice().isCameraOn) useVoiceStore.setState({ isCameraOn: false });
    leaveMerge();
    endStartedRoom();
    const channel = voiceServerView.findChannel(toChannelId);
    store.setParticipants([]);
    store.setQualityLimits(answer.qualityLimits ?? null);
    store.setVoiceChannel(toChannelId, channel?.name ?? null);
    if (channel) store.setVoiceServerId(channel.serverId ?? voiceServerView.activeServerId());
    const room = startRoom(loadedChannelRoom(), toChannelId, answer, voice().isMuted);
    store.setToken(answer.token, MEDIA_SERVER_URL);
    store.setConnected(true);
    goLive(room);
    try {
      const listed = userIdList(await voiceService.getParticipants(toChannelId));
      if (!overtaken()) store.setParticipants(listed);
    } catch {
      // The room's own list fills in as participants appear.
    }
    // `isMoving` stays set until the new room reports that it connected (or failed).
  } catch {
    if (!overtaken()) stopMove();
  }
}

/** The media room of `channelId` connected: the join tone, and a move is complete. */
export function roomConnected(channelId: string): void {
  if (voice().activeVoiceChannelId !== channelId) return;
  if (voice().isMoving) voice().setMoving(false);
  playVoiceJoinSound();
}

/** The media room of `channelId` could not connect: back to idle, with the reason shown. */
export function roomFailed(channelId: string): void {
  if (voice().activeVoiceChannelId !== channelId) return;
  voice().setMoving(false);
  leaveRoom();
  joinFailed(channelId, CONNECTION_FAILED_TEXT);
}

/** The media room of `channelId` ended after it had connected (a lost room). */
export function roomDisconnected(channelId: string): void {
  // A room that was replaced (a move, another channel) reports its end late: it changes nothing.
  if (voice().activeVoiceChannelId !== channelId) return;
  leaveVoice('room');
}
