import { useMessageStore } from '../../chat/useMessageStore';
import { dmService } from '../../social/dmService';
import { friendService } from '../../social/friendService';
import type { Friend, FriendRequest } from '../../social/types';
import { useFriendStore } from '../../social/useFriendStore';
import { getApiErrorReason } from '../../session/apiErrors';
import { toast } from '../../shell/feedback/useToastStore';
import { voiceServerView } from '../serverView';
import { useVoiceStore } from '../useVoiceStore';
import { voiceService } from '../voiceService';

export const NO_USER_CHANNEL_TEXT = 'Kullanıcının bulunduğu ses kanalı bulunamadı';
export const NO_CHANNEL_TEXT = 'Ses kanalı bulunamadı';

/** Texts the actions show, in the user's language. */
export interface ActionTexts {
  error: string;
  moved: string;
  muted: string;
  kicked: string;
  requestSent: string;
}

/** The voice channel the participant is in: the one whose list holds them, else the own one. */
export function participantChannel(userId: string): string | null {
  const lists = voiceServerView.allParticipants();
  const found = Object.keys(lists).find((channelId) => lists[channelId]?.includes(userId));
  return found ?? useVoiceStore.getState().activeVoiceChannelId;
}

async function report(action: () => Promise<unknown>, success: string, texts: ActionTexts) {
  try {
    await action();
    toast.success(success);
  } catch (error) {
    toast.error(getApiErrorReason(error) ?? texts.error);
  }
}

export function moveParticipant(userId: string, toChannelId: string, texts: ActionTexts) {
  const from = participantChannel(userId);
  if (!from) {
    toast.error(NO_USER_CHANNEL_TEXT);
    return Promise.resolve();
  }
  return report(() => voiceService.moveUser(toChannelId, userId, from), texts.moved, texts);
}

/** Runs a moderation in the channel the participant is in, as the move finds it. */
function inParticipantChannel(
  userId: string,
  run: (channelId: string) => Promise<unknown>,
  success: string,
  texts: ActionTexts,
) {
  const channelId = participantChannel(userId);
  if (!channelId) {
    toast.error(NO_CHANNEL_TEXT);
    return Promise.resolve();
  }
  return report(() => run(channelId), success, texts);
}

export const muteParticipant = (userId: string, texts: ActionTexts) =>
  inParticipantChannel(
    userId,
    (channelId) => voiceService.muteUser(channelId, userId),
    texts.muted,
    texts,
  );

export const kickParticipant = (userId: string, texts: ActionTexts) =>
  inParticipantChannel(
    userId,
    (channelId) => voiceService.kickUser(channelId, userId),
    texts.kicked,
    texts,
  );

/** Who a participant is to the own user among friends and pending requests. */
export interface FriendState {
  isFriend: boolean;
  /** The own user has asked this user. */
  outgoingPending: boolean;
  /** This user has asked the own user. */
  incomingPending: boolean;
}

export function friendState(
  friends: readonly Friend[],
  requests: readonly FriendRequest[],
  ownId: string | undefined,
  userId: string,
): FriendState {
  return {
    isFriend: friends.some((f) => f.id === userId),
    outgoingPending: requests.some((r) => r.requesterId === ownId && r.addresseeId === userId),
    incomingPending: requests.some((r) => r.requesterId === userId && r.addresseeId === ownId),
  };
}

/** Sends a friend request by user name and keeps the answer among the pending requests. */
export async function addFriend(username: string, texts: ActionTexts): Promise<void> {
  try {
    const request = await friendService.sendRequest(username);
    if (request) useFriendStore.getState().addPendingRequest(request);
    toast.success(texts.requestSent);
  } catch {
    toast.error(texts.error);
  }
}

/** Opens the direct conversation with the user on the home screen. */
export async function messageParticipant(
  userId: string,
  navigate: (path: string) => void,
  texts: ActionTexts,
): Promise<void> {
  try {
    const dm = await dmService.getOrCreateDmChannel(userId);
    useMessageStore.getState().setActiveDmChannel(dm.id);
    voiceServerView.setActiveServer(null);
    navigate('/');
  } catch {
    toast.error(texts.error);
  }
}
