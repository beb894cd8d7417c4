import { useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { Input } from '../../shell/ui/Input';
import { Modal } from '../../shell/ui/Modal';
import { CreateFormActions } from '../CreateFormActions';
import { createCategory } from './channelActions';
import { CATEGORY_COLORS, CATEGORY_NAME_MAX } from './channelTables';

export interface CategoryModalProps {
  open: boolean;
  onClose: () => void;
  serverId: string;
}

export function CategoryModal({ open, onClose, serverId }: CategoryModalProps) {
  const t = useT();
  const [name, setName] = useState('');
  const [color, setColor] = useState<string | null>(null);

  const close = () => {
    setName('');
    setColor(null);
    onClose();
  };
  const swatch = (value: string | null, label: string) => (
    <button
      key={value ?? 'none'}
      type="button"
      role="radio"
      aria-checked={color === value}
      aria-label={label}
      title={label}
      className={`category-colors__swatch${color === value ? ' is-selected' : ''}${value ? '' : ' is-none'}`}
      style={value ? { background: value } : undefined}
      onClick={() => setColor(value)}
    />
  );

  return (
    <Modal open={open} onClose={close} title={t('category.create')}>
      <div className="channel-form">
        <Input
          id="category-name"
          label={t('category.name')}
          placeholder={t('category.namePlaceholder')}
          maxLength={CATEGORY_NAME_MAX}
          value={name}
          onChange={(e) => setName(e.target.value)}
        />
        <div className="field">
          <span className="field__label" id="category-color">
            {t('category.color')}
          </span>
          <div className="category-colors" role="radiogroup" aria-labelledby="category-color">
            {swatch(null, t('category.noColor'))}
            {CATEGORY_COLORS.map((value) => swatch(value, value))}
          </div>
        </div>
        <CreateFormActions
          className="channel-form__actions"
          ready={name.trim() !== ''}
          create={() =>
            createCategory(serverId, { name: name.trim(), ...(color ? { color } : {}) })
          }
          onCreated={close}
          onCancel={close}
        />
      </div>
    </Modal>
  );
}
