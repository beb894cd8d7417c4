import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Input } from '../../shell/ui/Input';
import { Modal } from '../../shell/ui/Modal';
import { useServerStore } from '../useServerStore';
import { CategorySelect } from './CategorySelect';
import { createChannel } from './channelActions';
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
  const [busy, setBusy] = useState(false);

  const close = () => {
    setName('');
    setTopic('');
    setCategoryId('');
    onClose();
  };
  const create = async () => {
    setBusy(true);
    try {
      await createChannel(serverId, {
        name: name.trim(),
        type: 'BOARD',
        ...(categoryId ? { categoryId } : {}),
        ...(topic.trim() ? { topic: topic.trim() } : {}),
      });
      toast.success(t('common.success'));
      close();
    } catch {
      toast.error(t('common.error'));
    } finally {
      setBusy(false);
    }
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
        <div className="channel-form__actions">
          <Button variant="ghost" onClick={close}>
            {t('common.cancel')}
          </Button>
          <Button disabled={name.trim() === ''} loading={busy} onClick={() => void create()}>
            {t('common.create')}
          </Button>
        </div>
      </div>
    </Modal>
  );
}
