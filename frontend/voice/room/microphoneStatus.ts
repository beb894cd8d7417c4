import { create } from 'zustand';
import type { TranslationKey } from '../../shell/i18n/useT';

/**
 * Why the room's microphone is not captured: the user or the system refused it (`denied`),
 * there is no microphone (`missing`), or it would not open (`failed`).
 */
export type MicrophoneProblem = 'denied' | 'missing' | 'failed';

interface MicrophoneStatus {
  /** Why the last capture failed; null while the microphone is captured or not asked for. */
  problem: MicrophoneProblem | null;
  /** The chosen microphone is gone: the system's own is captured in its place. */
  deviceGone: boolean;
  /** The chosen speaker is gone: the room plays on the system's own. */
  speakerGone: boolean;
  setProblem: (problem: MicrophoneProblem | null) => void;
  setDeviceGone: (gone: boolean) => void;
  setSpeakerGone: (gone: boolean) => void;
  reset: () => void;
}

/**
 * The name of a capture error. The engine's own errors are not all `Error`s (its
 * `OverconstrainedError` is an object of its own), so the name is read from any object.
 */
function errorName(error: unknown): string {
  if (typeof error !== 'object' || error === null) return '';
  const name = (error as { name?: unknown }).name;
  return typeof name === 'string' ? name : '';
}

/** How a failed capture reads to the user. */
export function problemOf(error: unknown): MicrophoneProblem {
  const name = errorName(error);
  if (name === 'NotAllowedError' || name === 'PermissionDeniedError' || name === 'SecurityError') {
    return 'denied';
  }
  if (
    name === 'NotFoundError' ||
    name === 'DevicesNotFoundError' ||
    name === 'OverconstrainedError'
  ) {
    return 'missing';
  }
  return 'failed';
}

/** A capture failure that a device of the system's own may not have: the chosen one is gone. */
export const deviceIsGone = (error: unknown): boolean =>
  ['OverconstrainedError', 'NotFoundError', 'DevicesNotFoundError'].includes(errorName(error));

/** The string-table key of each problem. */
export const PROBLEM_TEXT: Record<MicrophoneProblem, TranslationKey> = {
  denied: 'voice.micDenied',
  missing: 'voice.micMissing',
  failed: 'voice.micFailed',
};

export const useMicrophoneStatus = create<MicrophoneStatus>()((set) => ({
  problem: null,
  deviceGone: false,
  speakerGone: false,
  setProblem: (problem) => set({ problem }),
  setDeviceGone: (deviceGone) => set({ deviceGone }),
  setSpeakerGone: (speakerGone) => set({ speakerGone }),
  reset: () => set({ problem: null, deviceGone: false, speakerGone: false }),
}));
