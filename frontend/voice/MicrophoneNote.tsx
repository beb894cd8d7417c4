import clsx from 'clsx';
import { useT } from '../shell/i18n/useT';
import { PROBLEM_TEXT, useMicrophoneStatus } from './room/microphoneStatus';
import './voiceBar.css';

/**
 * Beside the voice controls: why the microphone is off when it could not be captured, or that
 * the chosen microphone or speaker is gone and the system's own stands in.
 */
export function MicrophoneNote({ className }: { className?: string }) {
  const t = useT();
  const problem = useMicrophoneStatus((s) => s.problem);
  const deviceGone = useMicrophoneStatus((s) => s.deviceGone);
  const speakerGone = useMicrophoneStatus((s) => s.speakerGone);
  if (problem) {
    return (
      <p role="alert" className={clsx('mic-note', 'mic-note--problem', className)}>
        {t(PROBLEM_TEXT[problem])}
      </p>
    );
  }
  if (!deviceGone && !speakerGone) return null;
  return (
    <p role="status" className={clsx('mic-note', className)}>
      {t(deviceGone ? 'voice.micDeviceGone' : 'voice.speakerDeviceGone')}
    </p>
  );
}
