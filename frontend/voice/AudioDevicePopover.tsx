import { lazy, Suspense } from 'react';

const AudioDevicePanel = lazy(() =>
  import('./devices/AudioDevicePanel').then((m) => ({ default: m.AudioDevicePanel })),
);

export interface AudioDevicePopoverProps {
  type: 'input' | 'output';
  /** The button the popover belongs to; it sits centred above it. */
  anchor: HTMLElement | null;
  onClose: () => void;
}

/** Device, volume and (for the microphone) the noise filter, above a user-panel button. */
export function AudioDevicePopover(props: AudioDevicePopoverProps) {
  return (
    <Suspense fallback={null}>
      <AudioDevicePanel {...props} />
    </Suspense>
  );
}
