import { Modal } from '../shell/ui/Modal';
import { Placeholder } from '../shell/ui/Placeholder';

export interface ServerSettingsModalProps {
  serverId: string;
  onClose: () => void;
}

/** Stands in for the server settings until they are built. */
export function ServerSettingsModal({ serverId, onClose }: ServerSettingsModalProps) {
  return (
    <Modal open onClose={onClose} width="lg">
      <div data-server-id={serverId}>
        <Placeholder name="ServerSettingsModal" />
      </div>
    </Modal>
  );
}
