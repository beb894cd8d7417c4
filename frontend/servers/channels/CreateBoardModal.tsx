import { useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { Input } from '../../shell/ui/Input';
import { Modal } from '../../shell/ui/Modal';
import { CreateFormActions } from '../CreateFormActions';
import { useServerStore } from '../useServerStore';
import { CategorySelect } from './CategorySelect';
import { createChannel, newChannelData } from './channelActions';
import { CHANNEL_NAME_MAX, CHANNEL_TOPIC_MAX } from './channelTables';

export interface CreateBoardModalProps {
  open: boolean;
  onClose: () => void;
  serverId: string;
}

/** Creates a board channel: a free card for text, pictures or a poll. */
export function CreateBoardModal({ open, onClose, serverId }: CreateBoardModalProps) {
  const t = useT();
  const hasCategories = useServerStore((s) => s.categories.length > 0);
  const [name, setName] = useState('');
  const [topic, setTopic] = useState('');
  const [categoryId, setCategoryId] = useState('');

  const close = () => {
    setName('');
    setTopic('');
    setCategoryId('');
    onClose();
  };
  return (
    <Modal open={open} onClose={close} title={t('serverMenu.createBoard', 'Kart Oluştur')}>
      <div className="channel-form">
        <p className="channel-form__hint">
          {t(
            'board.description',
            'Yazı, fotoğraf veya anket paylaşabileceğiniz serbest bir kart oluşturun.',
          )}
        </p>
        <Input
          id="create-board-name"
          label={t('board.name', 'Kart Adı')}
          placeholder={t('board.namePlaceholder', 'Duyurular, Galeri, Anket...')}
          maxLength={CHANNEL_NAME_MAX}
          value={name}
          onChange={(e) => setName(e.target.value)}
        />
        <div className="field">
          <label className="field__label" htmlFor="create-board-topic">
            {t('board.topic', 'Açıklama (Opsiyonel)')}
          </label>
          <textarea
            id="create-board-topic"
            className="field__control"
            rows={3}
            maxLength={CHANNEL_TOPIC_MAX}
            placeholder={t('board.topicPlaceholder', 'Bu kart ne hakkında?')}
            value={topic}
            onChange={(e) => setTopic(e.target.value)}
          />
        </div>
        {hasCategories && (
          <CategorySelect id="create-board-category" value={categoryId} onChange={setCategoryId} />
        )}
        <CreateFormActions
          className="channel-form__actions"
          ready={name.trim() !== ''}
          create={() => createChannel(serverId, newChannelData(name, 'BOARD', categoryId, topic))}
          onCreated={close}
          onCancel={close}
        />
      </div>
    </Modal>
  );
}
