import { useCallback, useEffect, useRef, useState } from 'react';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { announceDeviceAccess } from '../../voice/devices/deviceAccess';
import { VoiceProcessor } from '../../voice/processing/VoiceProcessor';
import { meterPercent } from './meter';

export const METER_INTERVAL_MS = 50;

/** What the test asks of the microphone: the chosen device, cleaned up, mono at 48 kHz. */
export function micTestConstraints(deviceId: string): MediaStreamConstraints {
  return {
    audio: {
      ...(deviceId !== 'default' ? { deviceId: { exact: deviceId } } : {}),
      noiseSuppression: true,
      echoCancellation: true,
      autoGainControl: true,
      channelCount: 1,
      sampleRate: 48000,
    },
  };
}

interface Running {
  stream: MediaStream;
  processor: VoiceProcessor;
  timer: ReturnType<typeof setInterval>;
}

export interface MicTest {
  /** True from the start request until the stop. */
  active: boolean;
  /** The meter's fill, 0 to 100. */
  level: number;
  start: () => Promise<void>;
  stop: () => void;
}

/**
 * The microphone test: the chosen microphone through the voice chain at the chosen input volume,
 * its level read every 50 ms. Stopping, or leaving the panel, closes the microphone; a stream
 * that arrives after that is closed at once.
 */
export function useMicTest(onError: () => void): MicTest {
  const inputVolume = useSettingsStore((s) => s.inputVolume);
  const [active, setActive] = useState(false);
  const [level, setLevel] = useState(0);
  const running = useRef<Running | null>(null);
  // Raised by every stop: a start that was waiting for the microphone sees it has been ended.
  const generation = useRef(0);

  const stop = useCallback(() => {
    generation.current += 1;
    const run = running.current;
    running.current = null;
    if (run) {
      clearInterval(run.timer);
      run.processor.destroy();
      for (const track of run.stream.getTracks()) track.stop();
    }
    setActive(false);
    setLevel(0);
  }, []);

  const start = useCallback(async () => {
    if (running.current || active) return;
    const mine = ++generation.current;
    setActive(true);
    const settings = useSettingsStore.getState();
    let stream: MediaStream;
    try {
      stream = await navigator.mediaDevices.getUserMedia(
        micTestConstraints(settings.audioInputDevice),
      );
    } catch {
      if (mine === generation.current) {
        setActive(false);
        onError();
      }
      return;
    }
    announceDeviceAccess();
    if (mine !== generation.current) {
      for (const track of stream.getTracks()) track.stop();
      return;
    }
    let processor: VoiceProcessor | null = null;
    try {
      processor = new VoiceProcessor();
      processor.getProcessedStream(stream);
      processor.setInputGain(useSettingsStore.getState().inputVolume);
    } catch {
      // The microphone is open but cannot be measured: close it and its audio context again.
      processor?.destroy();
      for (const track of stream.getTracks()) track.stop();
      setActive(false);
      onError();
      return;
    }
    const built = processor;
    const timer = setInterval(() => {
      setLevel(meterPercent(built.getCurrentLevel()));
    }, METER_INTERVAL_MS);
    running.current = { stream, processor: built, timer };
  }, [active, onError]);

  useEffect(() => {
    running.current?.processor.setInputGain(inputVolume);
  }, [inputVolume]);

  useEffect(() => stop, [stop]);

  return { active, level, start, stop };
}
