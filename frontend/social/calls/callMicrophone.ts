import { Track, type LocalAudioTrack, type Room } from 'livekit-client';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { MicrophoneChain, type MicrophoneSettings } from '../../voice/room/microphoneChain';
import { useMicrophoneStatus } from '../../voice/room/microphoneStatus';
import { useVoiceStore } from '../../voice/useVoiceStore';

/** A call's microphone: the chosen input as it comes, with the media library's bitrate. */
const callSettings = (): MicrophoneSettings => ({
  deviceId: useSettingsStore.getState().audioInputDevice,
  inputVolume: 100,
  noiseFilter: false,
});

/**
 * The microphone of a call room: the input chosen in the voice settings, captured without the
 * voice rooms' chain. As in a voice room, a chosen device that is gone gives way to the system's
 * own with a note, a capture that fails keeps its reason for the call bar, and another input
 * chosen during the call goes out in place of the first (or retries a capture that failed).
 */
export class CallMicrophone {
  private readonly chain: MicrophoneChain;
  private readonly stopFollowing: () => void;
  private switching: Promise<void> = Promise.resolve();
  private ended = false;

  constructor(private readonly room: Room) {
    this.chain = new MicrophoneChain(room, undefined, false);
    this.stopFollowing = useSettingsStore.subscribe((state, previous) => {
      if (state.audioInputDevice !== previous.audioInputDevice) this.switchInput();
    });
  }

  private get publication() {
    return this.room.localParticipant.getTrackPublication(Track.Source.Microphone);
  }

  /** Captures ahead, while the room connects. */
  prepare(): void {
    void this.chain.prepare(callSettings());
  }

  /**
   * Turns the microphone on or off, publishing it the first time it goes on. Answers false when
   * it should go on and could not be captured (the reason is kept); the next call tries again.
   */
  async setEnabled(enabled: boolean): Promise<boolean> {
    if (this.publication) {
      await this.room.localParticipant.setMicrophoneEnabled(enabled);
      return true;
    }
    if (!enabled || this.ended) return true;
    return (await this.chain.publish(callSettings())) !== undefined || this.ended;
  }

  // Device switches run one after another, each on the device chosen when it starts.
  private switchInput(): void {
    this.switching = this.switching
      .then(async () => {
        if (this.ended) return;
        const track = this.publication?.track as LocalAudioTrack | undefined;
        const { audioInputDevice } = useSettingsStore.getState();
        // The same device under its new id (found again by its name) is already captured.
        if (track && this.chain.capturedDeviceId() === audioInputDevice) return;
        if (track) {
          await this.chain.switchDevice(callSettings(), track);
          return;
        }
        // A microphone that could not be captured is tried again on the new device.
        if (useVoiceStore.getState().isMuted && useMicrophoneStatus.getState().problem) {
          useVoiceStore.setState({ isMuted: false });
        }
      })
      .catch(() => {});
  }

  /** Stops the capture; what the call noted about the microphone goes with it. */
  destroy(): void {
    if (this.ended) return;
    this.ended = true;
    this.stopFollowing();
    this.chain.destroy();
    useMicrophoneStatus.getState().reset();
  }
}
