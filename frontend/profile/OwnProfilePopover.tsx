import { Placeholder } from '../shell/ui/Placeholder';

export interface OwnProfilePopoverProps {
  onClose: () => void;
}

export function OwnProfilePopover(_props: OwnProfilePopoverProps) {
  return (
    <div className="popover" role="dialog" aria-label="OwnProfilePopover">
      <Placeholder name="OwnProfilePopover" />
    </div>
  );
}
