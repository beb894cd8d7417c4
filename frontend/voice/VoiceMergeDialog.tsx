import { Modal } from '../shell/ui/Modal';
import { Placeholder } from '../shell/ui/Placeholder';

export interface VoiceMergeDialogProps {
  open: boolean;
  onClose: () => void;
  /** The voice channel the user is connected to. */
  channelId: string;
}

/** Stands in for the voice-merge dialog until voice merging is built. */
export function VoiceMergeDialog({ open, onClose, channelId }: VoiceMergeDialogProps) {
  return (
    <Modal open={open} onClose={onClose}>
      <div data-channel-id={channelId}>
        <Placeholder name="VoiceMergeDialog" />
      </div>
    </Modal>
  );
}
