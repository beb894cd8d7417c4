import { Placeholder } from '../shell/ui/Placeholder';

export interface AudioDevicePopoverProps {
  kind: 'input' | 'output';
  onClose: () => void;
}

export function AudioDevicePopover({ kind }: AudioDevicePopoverProps) {
  return (
    <div className="popover" role="dialog" aria-label={`AudioDevicePopover ${kind}`}>
      <Placeholder name="AudioDevicePopover" />
    </div>
  );
}
