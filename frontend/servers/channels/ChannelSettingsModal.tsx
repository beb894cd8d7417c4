import { useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { SettingsScreen, SideTab } from '../settings/SettingsScreen';
import { ChannelGeneralTab } from './ChannelGeneralTab';
import { ChannelPermissionEditor } from './ChannelPermissionEditor';
import { useChannelGeneralForm } from './useChannelGeneralForm';
import { useServerStore } from '../useServerStore';

export interface ChannelSettingsModalProps {
  open: boolean;
  onClose: () => void;
  channelId: string;
  channelName: string;
  channelTopic?: string | null;
  serverId: string;
}

type ChannelTab = 'general' | 'permissions';

/**
 * A channel's name and topic, and its permission overrides per role. It shows the channel as the
 * store holds it now (the given name and topic stand in while the store has no such channel).
 */
export function ChannelSettingsModal(props: ChannelSettingsModalProps) {
  // A form per opening and per channel: edits of one channel never carry over to another.
  return props.open ? <ChannelSettings key={props.channelId} {...props} /> : null;
}

function ChannelSettings({
  onClose,
  channelId,
  channelName,
  channelTopic,
  serverId,
}: ChannelSettingsModalProps) {
  const t = useT();
  // Opening, or another channel, starts on the general tab (the screen is made anew for each).
  const [tab, setTab] = useState<ChannelTab>('general');
  const held = useServerStore((s) => s.channels.find((c) => c.id === channelId));
  const name = held?.name ?? channelName;
  const form = useChannelGeneralForm(
    { id: channelId, serverId },
    { name, text: (held ? held.topic : channelTopic) ?? '' },
  );

  const tabs: Array<[ChannelTab, string]> = [
    ['general', t('channelSettings.general')],
    ['permissions', t('channelSettings.permissions')],
  ];
  const sidebar = (
    <div className="settings-screen__group" role="tablist" aria-label={t('channelSettings.title')}>
      <div className="settings-screen__group-title">{t('channelSettings.title')}</div>
      <div className="settings-screen__channel-name"># {name}</div>
      {tabs.map(([key, label]) => (
        <SideTab key={key} label={label} selected={tab === key} onSelect={() => setTab(key)} />
      ))}
    </div>
  );

  return (
    <SettingsScreen
      label={t('channelSettings.title')}
      onClose={onClose}
      sidebar={sidebar}
      title={tabs.find(([key]) => key === tab)?.[1] ?? ''}
    >
      {tab === 'general' ? (
        <ChannelGeneralTab form={form} />
      ) : (
        <ChannelPermissionEditor serverId={serverId} channelId={channelId} />
      )}
    </SettingsScreen>
  );
}
