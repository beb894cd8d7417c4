import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Input, TextArea } from '../../shell/ui/Input';
import { serverService } from '../serverService';
import type { Server } from '../types';
import { useServerStore } from '../useServerStore';
import { ServerIconPicker } from './ServerIconPicker';
import { ServerInfoBox } from './ServerInfoBox';
import { UnsavedBar } from './SettingsScreen';
import { SERVER_DESCRIPTION_MAX, SERVER_NAME_MAX } from './settingsTabs';

export interface ServerOverviewTabProps {
  server: Server;
  initialName: string;
  initialDescription: string;
}

/** Icon, name and description of the server, and its facts. */
export function ServerOverviewTab({
  server,
  initialName,
  initialDescription,
}: ServerOverviewTabProps) {
  const t = useT();
  const [saved, setSaved] = useState({ name: initialName, description: initialDescription });
  const [name, setName] = useState(initialName);
  const [description, setDescription] = useState(initialDescription);
  const [saving, setSaving] = useState(false);
  const changed = name !== saved.name || description !== saved.description;

  const save = async () => {
    if (name.trim() === '') return;
    setSaving(true);
    try {
      // A blank description goes as null, so the server clears it too.
      const trimmed = description.trim();
      const answer = await serverService.updateServer(server.id, {
        name: name.trim(),
        description: trimmed === '' ? null : trimmed,
      });
      useServerStore.getState().updateServer(server.id, answer);
      const next = { name: answer.name, description: answer.description ?? '' };
      setSaved(next);
      setName(next.name);
      setDescription(next.description);
      toast.success(t('common.success'));
    } catch {
      toast.error(t('common.error'));
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="settings-overview">
      <div className="settings-overview__top">
        <ServerIconPicker server={server} />
        <div className="settings-overview__fields">
          <Input
            id="server-settings-name"
            label={t('server.serverName')}
            value={name}
            maxLength={SERVER_NAME_MAX}
            onChange={(e) => setName(e.target.value)}
          />
          <TextArea
            id="server-settings-description"
            label={t('server.description')}
            rows={4}
            maxLength={SERVER_DESCRIPTION_MAX}
            placeholder={t('server.descriptionPlaceholder')}
            value={description}
            onChange={(e) => setDescription(e.target.value)}
          >
            <span className="settings-counter">{description.length}/500</span>
          </TextArea>
        </div>
      </div>
      <ServerInfoBox server={server} />
      {changed && (
        <UnsavedBar hint={t('profile.unsavedChanges')}>
          <Button
            variant="ghost"
            onClick={() => {
              setName(saved.name);
              setDescription(saved.description);
            }}
          >
            {t('common.cancel')}
          </Button>
          <Button loading={saving} onClick={() => void save()}>
            {t('common.save')}
          </Button>
        </UnsavedBar>
      )}
    </div>
  );
}
