import {
  ConnectionState,
  RoomEvent,
  Track,
  TrackEvent,
  type LocalAudioTrack,
  type Participant,
  type RemoteParticipant,
  type RemoteTrack,
  type Room,
} from 'livekit-client';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { useUserVolumeStore } from '../useUserVolumeStore';
import { useVoiceStore } from '../useVoiceStore';
import { PlaybackBoosts, setSink } from './boosts';
import { microphoneSettings as settingsUnder } from './channelRoom';
import { MicrophoneChain } from './microphoneChain';
import { useMicrophoneStatus } from './microphoneStatus';
import { clampVolume, microphoneBitrate, wantedVolume } from './mixing';
import { roomName, unnamedParticipants } from './names';
import { followOutputDevice } from './outputDevice';

const sameList = (a: readonly string[], b: readonly string[]) =>
  a.length === b.length && a.every((value, i) => value === b[i]);

const SCREEN_AUDIO_SUFFIX = ':ssa';

/**
 * The rules that keep a connected room's audio right: who speaks, who is in and muted, the own
 * microphone (its chain, mute and bitrate), who shares a screen, and how loud and where every
 * remote participant plays. Answers the function that ends them. A room started by the join
 * brings the microphone chain it prepared (its owner destroys it); otherwise the rules make
 * and destroy their own.
 */
export function startRoomRules(
  room: Room,
  host: HTMLElement,
  prepared?: MicrophoneChain,
): () => void {
  const voice = useVoiceStore.getState;
  const prefs = useSettingsStore.getState;
  // A room that replaces another (a move, a merge and its end) starts without the camera.
  if (voice().isCameraOn && !room.localParticipant.isCameraEnabled) {
    useVoiceStore.setState({ isCameraOn: false });
  }
  const boosts = new PlaybackBoosts(host);
  const chain = prepared ?? new MicrophoneChain(room);
  const watchedTracks = new Set<RemoteTrack>();
  let lastSharer: string | null = null;
  let lastBitrate: number | null = null;
  let ended = false;

  const everyone = (): Participant[] => [
    room.localParticipant,
    ...room.remoteParticipants.values(),
  ];
  const microphone = () => room.localParticipant.getTrackPublication(Track.Source.Microphone);

  function syncParticipants(): void {
    const list = everyone();
    const speaker = list.find((p) => p.isSpeaking);
    const store = voice();
    if (store.activeSpeakerId !== (speaker?.identity ?? null)) {
      store.setActiveSpeaker(speaker ? roomName(speaker) : null);
      store.setActiveSpeakerId(speaker?.identity ?? null);
    }
    const ids = list.map((p) => p.identity);
    for (const { userId, name } of unnamedParticipants(list, store.participantInfo)) {
      store.setParticipantInfo(userId, { name, avatarUrl: null });
    }
    if (!sameList(store.participants, ids)) store.setParticipants(ids);
    const muted = list.filter((p) => !p.isMicrophoneEnabled).map((p) => p.identity);
    if (!sameList(store.mutedParticipants, muted)) store.setMutedParticipants(muted);

    const sharer = list.find((p) =>
      [...p.trackPublications.values()].some((t) => t.source === Track.Source.ScreenShare),
    );
    const sharerName = sharer ? roomName(sharer) : null;
    if (sharerName !== lastSharer) {
      lastSharer = sharerName;
      store.setScreenSharerName(sharerName);
    }
  }

  function firstElement(track: Track | undefined): HTMLMediaElement | undefined {
    return track?.attachedElements[0];
  }

  function watch(track: RemoteTrack | undefined): void {
    if (!track || watchedTracks.has(track)) return;
    watchedTracks.add(track);
    track.on(TrackEvent.ElementAttached, applyVolumes);
    track.on(TrackEvent.ElementDetached, applyVolumes);
  }

  function playAt(key: string, track: Track | undefined, wanted: number, boosted: boolean): void {
    const element = firstElement(track);
    if (boosted && element) boosts.apply(key, element, wanted);
    else boosts.close(key);
  }

  function applyVolumes(): void {
    if (ended) return;
    const { isDeafened } = voice();
    const { outputVolume } = prefs();
    const { volumes, screenAudioVolumes } = useUserVolumeStore.getState();
    const count = room.remoteParticipants.size + 1;
    const keep = new Set<string>();
    for (const participant of room.remoteParticipants.values()) {
      applyParticipant(
        participant,
        { isDeafened, outputVolume, count, volumes, screenAudioVolumes },
        keep,
      );
    }
    boosts.closeOthers(keep);
  }

  function applyParticipant(
    participant: RemoteParticipant,
    inputs: {
      isDeafened: boolean;
      outputVolume: number;
      count: number;
      volumes: Record<string, number>;
      screenAudioVolumes: Record<string, number>;
    },
    keep: Set<string>,
  ): void {
    const id = participant.identity;
    for (const [source, stored, key] of [
      [Track.Source.Microphone, inputs.volumes[id], id],
      [Track.Source.ScreenShareAudio, inputs.screenAudioVolumes[id], id + SCREEN_AUDIO_SUFFIX],
    ] as const) {
      const track = participant.getTrackPublication(source)?.track;
      if (!track) continue;
      watch(track);
      const wanted = wantedVolume({
        deafened: inputs.isDeafened,
        stored,
        outputVolume: inputs.outputVolume,
        count: inputs.count,
      });
      participant.setVolume(clampVolume(wanted), source);
      const boosted = !inputs.isDeafened && wanted > 1;
      if (boosted) keep.add(key);
      playAt(key, track, wanted, boosted);
    }
  }

  function applyOutputDevice(): void {
    const device = prefs().audioOutputDevice;
    boosts.setOutputDevice(device);
    for (const element of document.querySelectorAll('audio')) setSink(element, device);
  }

  function applyBitrate(): void {
    const sender = microphone()?.track?.sender;
    if (!sender) return;
    const bitrate = microphoneBitrate(
      voice().qualityLimits?.maxAudioBitrate,
      room.remoteParticipants.size + 1,
    );
    if (bitrate === lastBitrate) return;
    lastBitrate = bitrate;
    try {
      const parameters = sender.getParameters();
      const first = parameters.encodings?.[0];
      if (!first) return;
      first.maxBitrate = bitrate;
      void sender.setParameters(parameters).catch(() => {});
    } catch {
      // The sender keeps its bitrate.
    }
  }

  const microphoneSettings = () => settingsUnder(voice().qualityLimits);

  async function applyMute(): Promise<void> {
    const { isMuted } = voice();
    if (!isMuted && !microphone()) {
      const published = await chain.publish(microphoneSettings());
      if (ended) return;
      if (!published) {
        // No microphone: it reads as off, and unmuting tries the capture again.
        useVoiceStore.setState({ isMuted: true });
        return;
      }
      lastBitrate = null;
      applyBitrate();
      // The user may have muted while the microphone was being published.
      if (voice().isMuted) await room.localParticipant.setMicrophoneEnabled(false);
      return;
    }
    if (microphone()) await room.localParticipant.setMicrophoneEnabled(!isMuted);
  }

  // Device switches run one after another, each on the device chosen when it starts.
  let switching = Promise.resolve();
  function switchInput(): void {
    switching = switching
      .then(async () => {
        if (ended) return;
        const track = microphone()?.track as LocalAudioTrack | undefined;
        // The same device under its new id (found again by its name) is already captured.
        if (track && chain.capturedDeviceId() === prefs().audioInputDevice) return;
        if (track) {
          await chain.switchDevice(microphoneSettings(), track);
          return;
        }
        // A microphone that could not be captured is tried again on the new device.
        if (voice().isMuted && useMicrophoneStatus.getState().problem) {
          useVoiceStore.setState({ isMuted: false });
        }
      })
      .catch(() => {});
  }

  const onParticipantsChanged = () => {
    syncParticipants();
    applyVolumes();
    applyOutputDevice();
    applyBitrate();
  };
  const onTracksChanged = () => {
    syncParticipants();
    applyVolumes();
    applyOutputDevice();
  };
  const roomHandlers: [RoomEvent, () => void][] = [
    [RoomEvent.ParticipantConnected, onParticipantsChanged],
    [RoomEvent.ParticipantDisconnected, onParticipantsChanged],
    [RoomEvent.ActiveSpeakersChanged, syncParticipants],
    [RoomEvent.TrackMuted, syncParticipants],
    [RoomEvent.TrackUnmuted, syncParticipants],
    [RoomEvent.TrackPublished, syncParticipants],
    [RoomEvent.TrackUnpublished, syncParticipants],
    [RoomEvent.LocalTrackPublished, syncParticipants],
    [RoomEvent.LocalTrackUnpublished, syncParticipants],
    [RoomEvent.TrackSubscribed, onTracksChanged],
    [RoomEvent.TrackUnsubscribed, onTracksChanged],
  ];

  // From the room's making on: players attached before it connects play on the device too.
  const unsubscribers: (() => void)[] = [followOutputDevice(room)];
  function begin(): void {
    if (ended) return;
    for (const [event, handler] of roomHandlers) room.on(event, handler);
    unsubscribers.push(
      useVoiceStore.subscribe((state, previous) => {
        if (state.isMuted !== previous.isMuted) void applyMute().catch(() => {});
        if (state.isDeafened !== previous.isDeafened) applyVolumes();
        if (state.qualityLimits !== previous.qualityLimits) applyBitrate();
      }),
      useSettingsStore.subscribe((state, previous) => {
        if (state.outputVolume !== previous.outputVolume) applyVolumes();
        if (state.audioOutputDevice !== previous.audioOutputDevice) applyOutputDevice();
        if (state.inputVolume !== previous.inputVolume) chain.setInputGain(state.inputVolume);
        if (state.audioInputDevice !== previous.audioInputDevice) switchInput();
      }),
      useUserVolumeStore.subscribe(applyVolumes),
    );
    onParticipantsChanged();
    void applyMute().catch(() => {});
  }

  const onConnected = () => {
    room.off(RoomEvent.Connected, onConnected);
    begin();
  };
  if (room.state === ConnectionState.Connected) begin();
  else {
    room.on(RoomEvent.Connected, onConnected);
    // The microphone is captured while the room connects, and published once it has.
    if (!voice().isMuted) void chain.prepare(microphoneSettings());
  }

  return () => {
    ended = true;
    room.off(RoomEvent.Connected, onConnected);
    for (const [event, handler] of roomHandlers) room.off(event, handler);
    for (const unsubscribe of unsubscribers.splice(0)) unsubscribe();
    for (const track of watchedTracks) {
      track.off(TrackEvent.ElementAttached, applyVolumes);
      track.off(TrackEvent.ElementDetached, applyVolumes);
    }
    boosts.closeAll();
    if (!prepared) chain.destroy();
    useMicrophoneStatus.getState().reset();
    if (lastSharer !== null) voice().setScreenSharerName(null);
  };
}
