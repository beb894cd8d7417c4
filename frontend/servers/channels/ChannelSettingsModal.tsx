import { useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { SettingsScreen, SideTab } from '../settings/SettingsScreen';
import { ChannelGeneralTab } from './ChannelGeneralTab';
import { ChannelPermissionEditor } from './ChannelPermissionEditor';

export interface ChannelSettingsModalProps {
  open: boolean;
  onClose: () => void;
  channelId: string;
  channelName: string;
  channelTopic?: string | null;
  serverId: string;
}

type ChannelTab = 'general' | 'permissions';

/** A channel's name and topic, and its permission overrides per role. */
export function ChannelSettingsModal({
  open,
  onClose,
  channelId,
  channelName,
  channelTopic,
  serverId,
}: ChannelSettingsModalProps) {
  const t = useT();
  const [tab, setTab] = useState<ChannelTab>('general');

  // Opening, or another channel, starts on the general tab.
  const startKey = `${open}|${channelId}`;
  const [started, setStarted] = useState(startKey);
  if (started !== startKey) {
    setStarted(startKey);
    setTab('general');
  }

  if (!open) return null;
  const tabs: Array<[ChannelTab, string]> = [
    ['general', t('channelSettings.general')],
    ['permissions', t('channelSettings.permissions')],
  ];
  const sidebar = (
    <div className="settings-screen__group" role="tablist" aria-label={t('channelSettings.title')}>
      <div className="settings-screen__group-title">{t('channelSettings.title')}</div>
      <div className="settings-screen__channel-name"># {channelName}</div>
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
        <ChannelGeneralTab
          key={channelId}
          serverId={serverId}
          channelId={channelId}
          initialName={channelName}
          initialTopic={channelTopic ?? ''}
        />
      ) : (
        <ChannelPermissionEditor key={channelId} serverId={serverId} channelId={channelId} />
      )}
    </SettingsScreen>
  );
}
