import { Modal } from '../shell/ui/Modal';
import { Placeholder } from '../shell/ui/Placeholder';

export interface SettingsModalProps {
  onClose: () => void;
}

export function SettingsModal({ onClose }: SettingsModalProps) {
  return (
    <Modal open onClose={onClose} width="xl">
      <Placeholder name="SettingsModal" />
    </Modal>
  );
}
