import type { Room } from 'livekit-client';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { FakeMediaStream, FakeAudioContext, installFakeAudio } from '../../voice/test/fakeAudio';
import { useMicrophoneStatus } from '../../voice/room/microphoneStatus';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { CallMicrophone } from './callMicrophone';

/** getUserMedia answering each device id by the table (null: it opens); records what was asked. */
function devices(answers: Record<string, string | null>) {
  const asked: string[] = [];
  const getUserMedia = vi.fn((constraints: { audio: MediaTrackConstraints }) => {
    const id = (constraints.audio.deviceId as { exact?: string } | undefined)?.exact ?? 'default';
    asked.push(id);
    const error = answers[id];
    // The desktop engine's own error for an unknown id is no `Error`.
    // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors
    if (error === undefined) return Promise.reject({ name: 'OverconstrainedError' });
    if (error) return Promise.reject(Object.assign(new Error(error), { name: error }));
    return Promise.resolve(
      new FakeMediaStream([{ kind: 'audio', id: `raw-${id}`, stop: vi.fn() }]),
    );
  });
  vi.stubGlobal('navigator', {
    mediaDevices: { getUserMedia, enumerateDevices: () => Promise.resolve([]) },
  });
  return asked;
}

/** A room whose microphone publication is what was published. */
function fakeRoom() {
  const published: { id: string }[] = [];
  const replaced: { id: string }[] = [];
  let publication: { track: unknown } | undefined;
  const local = {
    getTrackPublication: () => publication,
    publishTrack: (track: { id: string }) => {
      published.push(track);
      publication = {
        track: {
          replaceTrack: (next: { id: string }) => {
            replaced.push(next);
            return Promise.resolve();
          },
        },
      };
      return Promise.resolve(publication);
    },
    setMicrophoneEnabled: vi.fn(() => Promise.resolve()),
  };
  return { room: { localParticipant: local } as unknown as Room, published, replaced, local };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(() => {
  installFakeAudio();
  useMicrophoneStatus.getState().reset();
  useVoiceStore.getState().reset();
  useSettingsStore.getState().setAudioInput('default');
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('the microphone of a direct call', () => {
  test('captures the chosen input and publishes it as it comes, without the voice chain', async () => {
    const asked = devices({ 'usb-mic': null, default: null });
    useSettingsStore.getState().setAudioInput('usb-mic');
    const { room, published } = fakeRoom();
    const microphone = new CallMicrophone(room);
    const contexts = FakeAudioContext.created.length;
    expect(await microphone.setEnabled(true)).toBe(true);
    expect(asked).toEqual(['usb-mic']);
    expect(published.map((t) => t.id)).toEqual(['raw-usb-mic']);
    expect(FakeAudioContext.created.length).toBe(contexts);
    microphone.destroy();
  });

  test('a chosen input that is gone gives way to the default one, with a note', async () => {
    const asked = devices({ default: null });
    useSettingsStore.getState().setAudioInput('gone-mic');
    const { room, published } = fakeRoom();
    const microphone = new CallMicrophone(room);
    expect(await microphone.setEnabled(true)).toBe(true);
    expect(asked).toEqual(['gone-mic', 'default']);
    expect(published.map((t) => t.id)).toEqual(['raw-default']);
    expect(useMicrophoneStatus.getState().deviceGone).toBe(true);
    microphone.destroy();
    expect(useMicrophoneStatus.getState().deviceGone).toBe(false);
  });

  test('no microphone: the reason is kept, and another input chosen tries again', async () => {
    const answers: Record<string, string | null> = { default: 'NotFoundError' };
    devices(answers);
    const { room, published, replaced } = fakeRoom();
    const microphone = new CallMicrophone(room);
    expect(await microphone.setEnabled(true)).toBe(false);
    expect(useMicrophoneStatus.getState().problem).toBe('missing');

    // Read as muted after the failure; choosing a device asks to unmute, which captures again.
    useVoiceStore.setState({ isMuted: true });
    answers['usb-mic'] = null;
    useSettingsStore.getState().setAudioInput('usb-mic');
    await flush();
    expect(useVoiceStore.getState().isMuted).toBe(false);
    expect(await microphone.setEnabled(true)).toBe(true);
    expect(published.map((t) => t.id)).toEqual(['raw-usb-mic']);
    expect(useMicrophoneStatus.getState().problem).toBeNull();

    // Another input during the call goes out under the same publication.
    answers['desk-mic'] = null;
    useSettingsStore.getState().setAudioInput('desk-mic');
    await flush();
    await flush();
    expect(replaced.map((t) => t.id)).toEqual(['raw-desk-mic']);
    microphone.destroy();
  });
});
