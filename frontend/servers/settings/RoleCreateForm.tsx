import { useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { Input } from '../../shell/ui/Input';
import { CreateFormActions } from '../CreateFormActions';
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
      <CreateFormActions
        className="settings-box__actions"
        ready={name.trim() !== ''}
        create={() => serverService.createRole(serverId, { name: name.trim(), color })}
        onCreated={(role) => {
          setName('');
          onCreated(role);
        }}
        onCancel={onCancel}
        successText={t('serverSettings.roleCreated')}
      />
    </section>
  );
}
