import { useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { Input } from '../../shell/ui/Input';
import { Modal } from '../../shell/ui/Modal';
import { CreateFormActions } from '../CreateFormActions';
import type { ChannelType } from '../types';
import { CategorySelect } from './CategorySelect';
import { createChannel, newChannelData } from './channelActions';
import { CHANNEL_KIND_LABELS, CHANNEL_NAME_MAX, CREATABLE_CHANNEL_TYPES } from './channelTables';

export interface CreateChannelModalProps {
  open: boolean;
  onClose: () => void;
  serverId: string;
  defaultCategoryId?: string | null;
}

export function CreateChannelModal({
  open,
  onClose,
  serverId,
  defaultCategoryId,
}: CreateChannelModalProps) {
  const t = useT();
  const [type, setType] = useState<ChannelType>('TEXT');
  const [name, setName] = useState('');
  const [categoryId, setCategoryId] = useState(defaultCategoryId ?? '');

  const close = () => {
    setType('TEXT');
    setName('');
    setCategoryId(defaultCategoryId ?? '');
    onClose();
  };
  return (
    <Modal open={open} onClose={close} title={t('channel.createChannel')}>
      <div className="channel-form">
        <div className="field">
          <span className="field__label" id="create-channel-type">
            {t('channel.channelType')}
          </span>
          <div
            className="channel-form__types"
            role="radiogroup"
            aria-labelledby="create-channel-type"
          >
            {CREATABLE_CHANNEL_TYPES.map((kind) => (
              <button
                key={kind}
                type="button"
                role="radio"
                aria-checked={type === kind}
                className={type === kind ? 'is-selected' : undefined}
                onClick={() => setType(kind)}
              >
                {t(CHANNEL_KIND_LABELS[kind].key, CHANNEL_KIND_LABELS[kind].label)}
              </button>
            ))}
          </div>
        </div>
        <Input
          id="create-channel-name"
          label={t('channel.channelName')}
          placeholder="new-channel"
          maxLength={CHANNEL_NAME_MAX}
          value={name}
          onChange={(e) => setName(e.target.value)}
        />
        <CategorySelect id="create-channel-category" value={categoryId} onChange={setCategoryId} />
        <CreateFormActions
          className="channel-form__actions"
          ready={name.trim() !== ''}
          create={() => createChannel(serverId, newChannelData(name, type, categoryId))}
          onCreated={close}
          onCancel={close}
        />
      </div>
    </Modal>
  );
}
