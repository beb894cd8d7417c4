import { create } from 'zustand';
import type { QualityLimits } from './types';

/** What the voice island shows of a participant. */
export interface ParticipantInfo {
  name: string;
  avatarUrl?: string | null;
}

/** The state of the one voice room the user is in or entering. */
export interface VoiceRoomState {
  activeVoiceChannelId: string | null;
  activeVoiceChannelName: string | null;
  activeVoiceServerId: string | null;
  livekitToken: string | null;
  livekitUrl: string | null;
  isConnecting: boolean;
  isConnected: boolean;
  /** The channel of a join in progress (its view shows a spinner). */
  connectingToChannelId: string | null;
  /** The text of the last failed join, shown by the join view. */
  connectionError: string | null;
  qualityLimits: QualityLimits | null;
  /** The stop function of the running screen share. */
  _stopScreenShareFn: (() => void) | null;
  isMuted: boolean;
  isDeafened: boolean;
  isCameraOn: boolean;
  isScreenSharing: boolean;
  /** User ids in the room. */
  participants: string[];
  participantInfo: Record<string, ParticipantInfo>;
  /** User ids whose microphone is off. */
  mutedParticipants: string[];
  activeSpeakerId: string | null;
  activeSpeakerName: string | null;
  /** Epoch milliseconds of the last successful connect. */
  connectedAt: number | null;
  screenSharerName: string | null;
}

/** Where a direct call stands: outgoing and waiting, incoming and waiting, or running. */
export type DmCallState = 'calling' | 'ringing' | 'active';

/** The direct call: one at a time, beside (and independent of) the voice channel. */
export interface DmCallSlice {
  dmCallChannelId: string | null;
  /** Null while there is no call. */
  dmCallState: DmCallState | null;
  /** Who called, for an incoming call; null for the user's own outgoing call. */
  dmCallerId: string | null;
  dmCallToken: string | null;
  /** The address the API sent with the token; the call room connects to `MEDIA_SERVER_URL`. */
  dmCallUrl: string | null;
  /** Epoch milliseconds when this client joined the call room. */
  dmCallConnectedAt: number | null;
}

interface VoiceState extends VoiceRoomState, DmCallSlice {
  /** True while a server-side move to another channel runs. */
  isMoving: boolean;
  setVoiceChannel: (channelId: string | null, name?: string | null) => void;
  setVoiceServerId: (serverId: string | null) => void;
  setToken: (token: string | null, url: string | null) => void;
  setQualityLimits: (limits: QualityLimits | null) => void;
  setConnecting: (connecting: boolean) => void;
  setConnectingToChannelId: (channelId: string | null) => void;
  setConnectionError: (error: string | null) => void;
  setMoving: (moving: boolean) => void;
  setParticipants: (participants: string[]) => void;
  setMutedParticipants: (participants: string[]) => void;
  setActiveSpeakerId: (id: string | null) => void;
  setActiveSpeaker: (name: string | null) => void;
  setConnectedAt: (at: number | null) => void;
  setScreenSharerName: (name: string | null) => void;
  setStopScreenShareFn: (fn: (() => void) | null) => void;
  setParticipantInfo: (userId: string, info: ParticipantInfo) => void;
  setConnected: (connected: boolean) => void;
  toggleMute: () => void;
  toggleDeafen: () => void;
  toggleCamera: () => void;
  toggleScreenShare: () => void;
  stopScreenShare: () => void;
  addParticipant: (userId: string) => void;
  removeParticipant: (userId: string) => void;
  setDmCall: (dmChannelId: string, state: DmCallState, callerId: string | null) => void;
  setDmCallToken: (token: string, url: string | null) => void;
  setDmCallConnectedAt: (at: number) => void;
  clearDmCall: () => void;
  /** Back to no room; a move in progress and the direct-call state stay. */
  disconnect: () => void;
  /** Sign-out: stops a running share, then puts everything back. */
  reset: () => void;
}

const initialRoom = (): VoiceRoomState => ({
  activeVoiceChannelId: null,
  activeVoiceChannelName: null,
  activeVoiceServerId: null,
  livekitToken: null,
  livekitUrl: null,
  isConnecting: false,
  isConnected: false,
  connectingToChannelId: null,
  connectionError: null,
  qualityLimits: null,
  _stopScreenShareFn: null,
  isMuted: false,
  isDeafened: false,
  isCameraOn: false,
  isScreenSharing: false,
  participants: [],
  participantInfo: {},
  mutedParticipants: [],
  activeSpeakerId: null,
  activeSpeakerName: null,
  connectedAt: null,
  screenSharerName: null,
});

const noDmCall = (): DmCallSlice => ({
  dmCallChannelId: null,
  dmCallState: null,
  dmCallerId: null,
  dmCallToken: null,
  dmCallUrl: null,
  dmCallConnectedAt: null,
});

export const useVoiceStore = create<VoiceState>()((set, get) => ({
  ...initialRoom(),
  ...noDmCall(),
  isMoving: false,

  setVoiceChannel: (channelId, name) =>
    set({ activeVoiceChannelId: channelId, activeVoiceChannelName: name ?? null }),
  setVoiceServerId: (serverId) => set({ activeVoiceServerId: serverId }),
  setToken: (token, url) => set({ livekitToken: token, livekitUrl: url }),
  setQualityLimits: (limits) => set({ qualityLimits: limits }),
  setConnecting: (connecting) => set({ isConnecting: connecting }),
  setConnectingToChannelId: (channelId) => set({ connectingToChannelId: channelId }),
  setConnectionError: (error) => set({ connectionError: error }),
  setMoving: (moving) => set({ isMoving: moving }),
  setParticipants: (participants) => set({ participants }),
  setMutedParticipants: (participants) => set({ mutedParticipants: participants }),
  setActiveSpeakerId: (id) => set({ activeSpeakerId: id }),
  setActiveSpeaker: (name) => set({ activeSpeakerName: name }),
  setConnectedAt: (at) => set({ connectedAt: at }),
  setScreenSharerName: (name) => set({ screenSharerName: name }),
  setStopScreenShareFn: (fn) => set({ _stopScreenShareFn: fn }),
  setParticipantInfo: (userId, info) =>
    set((s) => ({ participantInfo: { ...s.participantInfo, [userId]: info } })),

  setConnected: (connected) =>
    set(
      connected
        ? {
            isConnected: true,
            isConnecting: false,
            connectedAt: Date.now(),
            connectingToChannelId: null,
            connectionError: null,
          }
        : { isConnected: false, isConnecting: false },
    ),

  toggleMute: () => set((s) => ({ isMuted: !s.isMuted })),
  // Deafening mutes; undeafening unmutes.
  toggleDeafen: () => set((s) => ({ isDeafened: !s.isDeafened, isMuted: !s.isDeafened })),
  toggleCamera: () => set((s) => ({ isCameraOn: !s.isCameraOn })),
  toggleScreenShare: () => set((s) => ({ isScreenSharing: !s.isScreenSharing })),

  stopScreenShare: () => {
    const { isScreenSharing, _stopScreenShareFn: stop } = get();
    if (!isScreenSharing) return;
    stop?.();
    set({ isScreenSharing: false, _stopScreenShareFn: null });
  },

  addParticipant: (userId) =>
    set((s) =>
      s.participants.includes(userId) ? s : { participants: [...s.participants, userId] },
    ),
  removeParticipant: (userId) =>
    set((s) => ({ participants: s.participants.filter((id) => id !== userId) })),

  setDmCall: (dmChannelId, state, callerId) =>
    set({ dmCallChannelId: dmChannelId, dmCallState: state, dmCallerId: callerId }),
  setDmCallToken: (token, url) => set({ dmCallToken: token, dmCallUrl: url }),
  setDmCallConnectedAt: (at) => set({ dmCallConnectedAt: at }),
  clearDmCall: () => set(noDmCall()),

  disconnect: () => set(initialRoom()),

  reset: () => {
    try {
      get().stopScreenShare();
    } catch {
      // A share that fails to stop must not keep the signed-out user's room state.
    }
    set({ ...initialRoom(), ...noDmCall(), isMoving: false });
  },
}));
