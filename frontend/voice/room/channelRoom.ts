import { Room, RoomEvent } from 'livekit-client';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import type { QualityLimits } from '../types';
import { MicrophoneChain, type MicrophoneSettings } from './microphoneChain';
import { microphoneBitrate } from './mixing';
import { channelRoomOptions } from './roomOptions';

/** What a channel room connects with. */
export interface ChannelRoomStart {
  channelId: string;
  token: string;
  url: string;
  limits: QualityLimits | null;
  /** The user joins muted: the microphone is not captured ahead. */
  muted: boolean;
}

/** What the started room reports; each at most once, none after `endChannelRoom`. */
export interface ChannelRoomEvents {
  onConnected: () => void;
  /** The room could not connect, or ended before it had. */
  onFailed: () => void;
  /** The room ended by itself after it had connected. */
  onDisconnected: () => void;
}

/** A channel room started by the join itself, before any view shows it. */
export interface HeldChannelRoom {
  readonly channelId: string;
  readonly token: string;
  readonly room: Room;
  /** The microphone, captured and processed while the room connects. */
  readonly chain: MicrophoneChain;
}

interface Held extends HeldChannelRoom {
  ended: boolean;
}

let held: Held | null = null;
const listeners = new Set<() => void>();

function show(next: Held | null): void {
  held = next;
  for (const listener of listeners) listener();
}

/** The microphone settings of a room under the channel's limits, as the preferences hold them now. */
export function microphoneSettings(limits: QualityLimits | null): MicrophoneSettings {
  const { audioInputDevice, inputVolume, aiNoiseFilterEnabled } = useSettingsStore.getState();
  return {
    deviceId: audioInputDevice,
    inputVolume,
    noiseFilter: aiNoiseFilterEnabled,
    maxBitrate: microphoneBitrate(limits?.maxAudioBitrate, 1),
  };
}

/**
 * Makes the channel's room and connects it at once, capturing the microphone meanwhile, so that
 * neither waits for the views that show the room. Ends a room started earlier.
 */
export function startChannelRoom(start: ChannelRoomStart, events: ChannelRoomEvents): void {
  endChannelRoom();
  const room = new Room(channelRoomOptions(start.limits));
  const chain = new MicrophoneChain(room);
  const attempt: Held = {
    channelId: start.channelId,
    token: start.token,
    room,
    chain,
    ended: false,
  };
  let connected = false;
  room.on(RoomEvent.Disconnected, () => {
    if (attempt.ended) return;
    end(attempt);
    if (connected) events.onDisconnected();
    else events.onFailed();
  });
  show(attempt);
  if (!start.muted) void chain.prepare(microphoneSettings(start.limits));
  room.connect(start.url, start.token).then(
    () => {
      if (attempt.ended) return;
      connected = true;
      events.onConnected();
    },
    () => {
      if (attempt.ended) return;
      end(attempt);
      events.onFailed();
    },
  );
}

function end(attempt: Held): void {
  attempt.ended = true;
  attempt.chain.destroy();
  void attempt.room.disconnect().catch(() => {});
  if (held === attempt) show(null);
}

/** Leaves the started room, connected or not; nothing it does afterwards is reported. */
export function endChannelRoom(): void {
  if (held) end(held);
}

/** The room the join started, while it is held. */
export const currentChannelRoom = (): HeldChannelRoom | null => held;

export function subscribeChannelRoom(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
