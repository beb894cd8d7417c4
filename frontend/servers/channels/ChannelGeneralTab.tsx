import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Input, TextArea } from '../../shell/ui/Input';
import { UnsavedBar } from '../settings/SettingsScreen';
import { saveChannelGeneral } from './channelActions';
import { CHANNEL_NAME_MAX, CHANNEL_TOPIC_MAX } from './channelTables';

export interface ChannelGeneralTabProps {
  serverId: string;
  channelId: string;
  initialName: string;
  initialTopic: string;
}

export function ChannelGeneralTab({
  serverId,
  channelId,
  initialName,
  initialTopic,
}: ChannelGeneralTabProps) {
  const t = useT();
  const [saved, setSaved] = useState({ name: initialName, topic: initialTopic });
  const [name, setName] = useState(initialName);
  const [topic, setTopic] = useState(initialTopic);
  const [saving, setSaving] = useState(false);
  const changed = name !== saved.name || topic !== saved.topic;

  const save = async () => {
    setSaving(true);
    try {
      await saveChannelGeneral({ id: channelId, serverId }, name, topic);
      const next = { name: name.trim(), topic: topic.trim() };
      setSaved(next);
      setName(next.name);
      setTopic(next.topic);
      toast.success(t('common.success'));
    } catch {
      toast.error(t('common.error'));
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="channel-general">
      <Input
        id="channel-settings-name"
        label={t('channelSettings.channelName')}
        maxLength={CHANNEL_NAME_MAX}
        value={name}
        onChange={(e) => setName(e.target.value)}
      />
      <TextArea
        id="channel-settings-topic"
        label={t('channelSettings.channelTopic')}
        rows={3}
        maxLength={CHANNEL_TOPIC_MAX}
        placeholder={t('channelSettings.noTopic')}
        value={topic}
        onChange={(e) => setTopic(e.target.value)}
      />
      {changed && (
        <UnsavedBar hint={t('permissions.unsavedHint')}>
          <Button
            variant="ghost"
            onClick={() => {
              setName(saved.name);
              setTopic(saved.topic);
            }}
          >
            {t('permissions.reset')}
          </Button>
          <Button loading={saving} disabled={name.trim() === ''} onClick={() => void save()}>
            {t('permissions.save')}
          </Button>
        </UnsavedBar>
      )}
    </div>
  );
}
