import { useT } from '../../shell/i18n/useT';
import { Input, TextArea } from '../../shell/ui/Input';
import { UnsavedBar } from '../settings/UnsavedBar';
import { useNameAndText } from '../settings/useNameAndText';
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
  const form = useNameAndText({ name: initialName, text: initialTopic }, async (edited) => {
    await saveChannelGeneral({ id: channelId, serverId }, edited.name, edited.text);
    return { name: edited.name.trim(), text: edited.text.trim() };
  });

  return (
    <div className="channel-general">
      <Input
        id="channel-settings-name"
        label={t('channelSettings.channelName')}
        maxLength={CHANNEL_NAME_MAX}
        value={form.name}
        onChange={(e) => form.setName(e.target.value)}
      />
      <TextArea
        id="channel-settings-topic"
        label={t('channelSettings.channelTopic')}
        rows={3}
        maxLength={CHANNEL_TOPIC_MAX}
        placeholder={t('channelSettings.noTopic')}
        value={form.text}
        onChange={(e) => form.setText(e.target.value)}
      />
      {form.changed && (
        <UnsavedBar
          hint={t('permissions.unsavedHint')}
          resetLabel={t('permissions.reset')}
          saveLabel={t('permissions.save')}
          saving={form.saving}
          canSave={form.name.trim() !== ''}
          onReset={form.reset}
          onSave={() => void form.save()}
        />
      )}
    </div>
  );
}
