import clsx from 'clsx';
import { useState } from 'react';
import { useT } from '../shell/i18n/useT';
import { Modal } from '../shell/ui/Modal';
import { CreateServerForm } from './CreateServerForm';
import { JoinServerForm } from './JoinServerForm';

export interface CreateServerModalProps {
  open: boolean;
  onClose: () => void;
}

type Tab = 'create' | 'join';

/** Creating a server or joining one by code or link; closing resets both tabs. */
export function CreateServerModal({ open, onClose }: CreateServerModalProps) {
  const t = useT();
  const [tab, setTab] = useState<Tab>('create');
  // A new key on every opening and tab change starts the forms empty, without errors.
  const [round, setRound] = useState(0);
  const close = () => {
    setTab('create');
    setRound((n) => n + 1);
    onClose();
  };
  const switchTo = (next: Tab) => {
    setTab(next);
    setRound((n) => n + 1);
  };
  const title = tab === 'create' ? t('server.createServer') : t('server.joinServer');

  return (
    <Modal open={open} onClose={close} title={title} width="sm">
      <div className="create-server__tabs" role="tablist">
        {(['create', 'join'] as const).map((id) => (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={tab === id}
            className={clsx('create-server__tab', tab === id && 'create-server__tab--active')}
            onClick={() => switchTo(id)}
          >
            {id === 'create' ? t('server.createServer') : t('server.joinServer')}
          </button>
        ))}
      </div>
      {tab === 'create' ? (
        <CreateServerForm key={round} onCreated={close} />
      ) : (
        <JoinServerForm key={round} onJoined={close} />
      )}
    </Modal>
  );
}
