import { Suspense, useState } from 'react';
import { Placeholder } from '../shell/ui/Placeholder';
import { useVoiceStore } from '../voice/useVoiceStore';
import { ChannelMenuHost, type ChannelMenuAt } from './channels/ChannelMenuHost';
import { anyChannelMenuItem } from './channels/channelMenuRules';
import { CategoryModal, CreateBoardModal, CreateChannelModal } from './channels/lazyChannelParts';
import { ServerHeader } from './channels/ServerHeader';
import { ServerSettingsModal } from './lazyServerParts';
import { useServerRights } from './useServerRights';
import { useServerStore } from './useServerStore';

type Dialog = 'channel' | 'category' | 'board' | 'settings' | null;

const isTextLike = (type: string) => type === 'TEXT' || type === 'ANNOUNCEMENT';

/** Shows a text channel full size, as a card's expand button does. */
function expand(channelId: string): void {
  const servers = useServerStore.getState();
  servers.setActiveChannel(channelId);
  servers.setExpandedChatMode(true);
}

/**
 * The selected server's main view: the header, and until the card dashboard is built, the
 * channels as a plain list whose items open the channel menu; a text channel opens full size by
 * its expand button or a double click.
 */
export function ServerDashboard() {
  const server = useServerStore((s) => s.servers.find((item) => item.id === s.activeServerId));
  const channels = useServerStore((s) => s.channels);
  const setActiveChannel = useServerStore((s) => s.setActiveChannel);
  const voiceChannelId = useVoiceStore((s) => s.activeVoiceChannelId);
  const rights = useServerRights(server?.id ?? '');
  const [search, setSearch] = useState('');
  const [dialog, setDialog] = useState<Dialog>(null);
  const [menu, setMenu] = useState<ChannelMenuAt | null>(null);

  if (!server) return <Placeholder name="ServerDashboard" />;
  const owner = rights.isOwner;
  const needle = search.trim().toLowerCase();
  const shown = channels.filter((c) => !needle || c.name.toLowerCase().includes(needle));
  const close = () => setDialog(null);

  return (
    <div className="server-dashboard">
      <ServerHeader
        search={search}
        onSearchChange={setSearch}
        {...(owner
          ? {
              onCreateChannel: () => setDialog('channel'),
              onCreateCategory: () => setDialog('category'),
              onCreateBoard: () => setDialog('board'),
              onServerSettings: () => setDialog('settings'),
            }
          : {})}
      />
      <Placeholder name="ServerDashboard" />
      <ul className="server-dashboard__channels" aria-label="Channels">
        {shown.map((channel) => (
          <li
            key={channel.id}
            onDoubleClick={isTextLike(channel.type) ? () => expand(channel.id) : undefined}
          >
            <button
              type="button"
              onClick={() => setActiveChannel(channel.id)}
              onContextMenu={(e) => {
                e.preventDefault();
                const ctx = { rights, voiceChannelId, hasMergeAction: true };
                if (anyChannelMenuItem(channel, ctx)) {
                  setMenu({ channelId: channel.id, x: e.clientX, y: e.clientY });
                }
              }}
            >
              {channel.icon ? `${channel.icon} ` : ''}
              {channel.name}
            </button>
            {isTextLike(channel.type) && (
              <button
                type="button"
                title="Büyüt"
                aria-label={`Büyüt ${channel.name}`}
                onClick={() => expand(channel.id)}
              >
                ⤢
              </button>
            )}
          </li>
        ))}
      </ul>
      <ChannelMenuHost menu={menu} onCloseMenu={() => setMenu(null)} />
      <Suspense fallback={null}>
        {dialog === 'channel' && <CreateChannelModal open onClose={close} serverId={server.id} />}
        {dialog === 'category' && <CategoryModal open onClose={close} serverId={server.id} />}
        {dialog === 'board' && <CreateBoardModal open onClose={close} serverId={server.id} />}
        {dialog === 'settings' && (
          <ServerSettingsModal
            open
            onClose={close}
            serverId={server.id}
            serverName={server.name}
            serverDescription={server.description}
          />
        )}
      </Suspense>
    </div>
  );
}
