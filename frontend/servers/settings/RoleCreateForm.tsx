import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Input } from '../../shell/ui/Input';
import { serverService } from '../serverService';
import type { Role } from '../types';
import { RoleColorGrid } from './RoleColorGrid';
import { ROLE_COLORS, ROLE_NAME_MAX } from './settingsTabs';

export interface RoleCreateFormProps {
  serverId: string;
  onCreated: (role: Role) => void;
  onCancel: () => void;
}

export function RoleCreateForm({ serverId, onCreated, onCancel }: RoleCreateFormProps) {
  const t = useT();
  const [name, setName] = useState('');
  const [color, setColor] = useState(ROLE_COLORS[0] ?? '#99AAB5');
  const [busy, setBusy] = useState(false);

  const create = async () => {
    setBusy(true);
    try {
      const role = await serverService.createRole(serverId, { name: name.trim(), color });
      setName('');
      onCreated(role);
      toast.success(t('serverSettings.roleCreated'));
    } catch {
      toast.error(t('common.error'));
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="settings-box" aria-label={t('serverSettings.createRole')}>
      <Input
        id="role-create-name"
        label={t('serverSettings.roleName')}
        placeholder={t('serverSettings.roleNamePlaceholder')}
        maxLength={ROLE_NAME_MAX}
        value={name}
        onChange={(e) => setName(e.target.value)}
      />
      <RoleColorGrid label={t('serverSettings.roleColor')} value={color} onChange={setColor} />
      <div className="settings-box__actions">
        <Button variant="ghost" onClick={onCancel}>
          {t('common.cancel')}
        </Button>
        <Button disabled={name.trim() === ''} loading={busy} onClick={() => void create()}>
          {t('common.create')}
        </Button>
      </div>
    </section>
  );
}
