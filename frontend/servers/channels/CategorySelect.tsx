import { useT } from '../../shell/i18n/useT';
import { Select } from '../../shell/ui/Select';
import { useServerStore } from '../useServerStore';

export interface CategorySelectProps {
  id: string;
  value: string;
  onChange: (categoryId: string) => void;
}

/** "No Category" and the selected server's categories; "" stands for none. */
export function CategorySelect({ id, value, onChange }: CategorySelectProps) {
  const t = useT();
  const categories = useServerStore((s) => s.categories);
  return (
    <Select
      id={id}
      label={t('channel.category')}
      value={value}
      onChange={(e) => onChange(e.target.value)}
      options={[
        { value: '', label: t('category.none') },
        ...categories.map((c) => ({ value: c.id, label: c.name })),
      ]}
    />
  );
}
