import { useT } from '../../shell/i18n/useT';
import { Input, TextArea } from '../../shell/ui/Input';
import { UnsavedBar } from '../settings/UnsavedBar';
import { CHANNEL_NAME_MAX, CHANNEL_TOPIC_MAX } from './channelTables';
import type { ChannelGeneralForm } from './useChannelGeneralForm';

export interface ChannelGeneralTabProps {
  form: ChannelGeneralForm;
}

export function ChannelGeneralTab({ form }: ChannelGeneralTabProps) {
  const t = useT();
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
        value={form.topic}
        onChange={(e) => form.setTopic(e.target.value)}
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
