import {
  Suspense,
  useCallback,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type MouseEvent,
} from 'react';
import { ServerBackgroundEffect } from '../profile/ServerBackgroundEffect';
import { useT } from '../shell/i18n/useT';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { Placeholder } from '../shell/ui/Placeholder';
import { Spinner } from '../shell/ui/Spinner';
import { useVoiceStore } from '../voice/useVoiceStore';
import { useBoardStore } from './boards/useBoardStore';
import { ChannelMenuHost, type ChannelMenuAt } from './channels/ChannelMenuHost';
import { anyChannelMenuItem } from './channels/channelMenuRules';
import { CategoryModal, CreateBoardModal, CreateChannelModal } from './channels/lazyChannelParts';
import { ServerHeader } from './channels/ServerHeader';
import { backgroundImage } from './dashboard/backgroundImage';
import { actOnFirstPost } from './dashboard/boardActions';
import { ChannelCard } from './dashboard/ChannelCard';
import { BoardPostEditor, DashboardGrid } from './dashboard/lazyDashboardParts';
import { LayoutEditBar } from './dashboard/LayoutEditBar';
import { ListLoadFailed } from './ListLoadFailed';
import { buildSections } from './dashboard/sections';
import {
  useBoardLoads,
  useComposerBinding,
  useDashboardRooms,
  useServerDecorations,
} from './dashboard/useDashboardWork';
import { useLayoutEditor } from './dashboard/useLayoutEditor';
import { ServerSettingsModal } from './lazyServerParts';
import { isVoiceChannelType, type Channel, type Server } from './types';
import { useServerRights } from './useServerRights';
import { useServerStore } from './useServerStore';
import './dashboard/dashboard.css';

type Dialog = 'channel' | 'category' | 'board' | 'settings' | null;

const isTextLike = (type: string) => type === 'TEXT' || type === 'ANNOUNCEMENT';

/** Shows a text channel full size. */
function expand(channelId: string): void {
  const servers = useServerStore.getState();
  servers.setActiveChannel(channelId);
  servers.setExpandedChatMode(true);
}

/** Binds the composer on its own, so that the selected channel's messages redraw no card. */
function ComposerBinding({ serverId }: { serverId: string }) {
  useComposerBinding(serverId);
  return null;
}

/** The selected server's main view: its header over a dashboard of channel cards. */
export function ServerDashboard() {
  const server = useServerStore((s) => s.servers.find((item) => item.id === s.activeServerId));
  if (!server) return <Placeholder name="ServerDashboard" />;
  return <Dashboard key={server.id} server={server} />;
}

function Dashboard({ server }: { server: Server }) {
  const t = useT();
  const channels = useServerStore((s) => s.channels);
  const categories = useServerStore((s) => s.categories);
  const channelsLoading = useServerStore((s) => s.channelsLoading);
  // The cards need both lists: without the categories a categorised channel has no section.
  const channelsFailed = useServerStore(
    (s) => s.failedLists.includes('channels') || s.failedLists.includes('categories'),
  );
  const activeChannelId = useServerStore((s) => s.activeChannelId);
  const voiceChannelId = useVoiceStore((s) => s.activeVoiceChannelId);
  const posts = useBoardStore((s) => s.posts);
  const loading = useBoardStore((s) => s.loading);
  const rights = useServerRights(server.id);
  const owner = rights.isOwner;
  const [search, setSearch] = useState('');
  const [dialog, setDialog] = useState<Dialog>(null);
  const [menu, setMenu] = useState<ChannelMenuAt | null>(null);
  const [editing, setEditing] = useState<string | null>(null);
  const editor = useLayoutEditor(server.id);
  const decorations = useServerDecorations(server);
  const animationsOff = useSettingsStore((s) => s.disableDecorationAnimations);
  useDashboardRooms(channels);
  useBoardLoads(server.id, channels);

  const sections = useMemo(
    () => buildSections(channels, categories, search),
    [channels, categories, search],
  );
  const close = () => setDialog(null);
  const edit = editor.editMode;
  const error = t('common.error');

  // What the card menu needs is read when the menu opens, so that the cards' drawing depends
  // only on what they show: a drop, which changes one or two channels, redraws those cards alone.
  const menuContext = useRef({ rights, voiceChannelId });
  useLayoutEffect(() => {
    menuContext.current = { rights, voiceChannelId };
  });
  const frameEffect = decorations.frameEffect;
  const renderCard = useCallback(
    (channel: Channel) => (
      <ChannelCard
        channel={channel}
        selected={!edit && activeChannelId === channel.id}
        serverFrameEffect={frameEffect}
        boardPosts={posts[channel.id]}
        boardLoading={!!loading[channel.id]}
        onClick={() => {
          if (edit || isVoiceChannelType(channel.type)) return;
          useServerStore
            .getState()
            .setActiveChannel(activeChannelId === channel.id ? null : channel.id);
        }}
        onDoubleClick={() => !edit && isTextLike(channel.type) && expand(channel.id)}
        onExpand={() => !edit && expand(channel.id)}
        onContextMenu={(e: MouseEvent) => {
          e.preventDefault();
          if (edit) return;
          const ctx = { ...menuContext.current, hasMergeAction: true };
          if (anyChannelMenuItem(channel, ctx))
            setMenu({ channelId: channel.id, x: e.clientX, y: e.clientY });
        }}
        editMode={edit}
        // In edit mode a card only moves and resizes: what its controls do waits until after.
        onCreatePost={() => {
          if (!edit) setEditing(channel.id);
        }}
        onVote={(i) => {
          if (!edit) void actOnFirstPost(server.id, channel.id, 'vote', i, error);
        }}
        onToggleCheck={(i) => {
          if (!edit) void actOnFirstPost(server.id, channel.id, 'check', i, error);
        }}
      />
    ),
    [edit, activeChannelId, frameEffect, posts, loading, server.id, error],
  );

  const background = edit ? undefined : backgroundImage(server.customBackgroundUrl);
  return (
    <div className="server-dashboard" data-editing={edit || undefined}>
      <ComposerBinding serverId={server.id} />
      <ServerHeader
        search={search}
        onSearchChange={setSearch}
        {...(owner
          ? {
              onCreateChannel: () => setDialog('channel'),
              onCreateCategory: () => setDialog('category'),
              onCreateBoard: () => setDialog('board'),
              onServerSettings: () => setDialog('settings'),
              ...(edit ? {} : { onEditLayout: editor.start }),
            }
          : {})}
      />
      {edit && (
        <LayoutEditBar
          onSave={() => void editor.save()}
          onCancel={editor.cancel}
          saving={editor.saving}
        />
      )}
      <div className="server-dashboard__body">
        {background && (
          <div
            className="server-dashboard__custom-background"
            style={{
              backgroundImage: background,
              backgroundSize: `${server.customBackgroundSize ?? 100}%`,
            }}
          />
        )}
        {!edit && (
          <ServerBackgroundEffect
            effectType={decorations.backgroundEffect}
            disabled={animationsOff}
          />
        )}
        {sections.length === 0 ? (
          // Until the channels first answer, and when their load failed, an empty dashboard says
          // nothing about the server.
          channelsLoading ? (
            <p className="server-dashboard__empty server-dashboard__loading" role="status">
              <Spinner size={20} />
              <span>{t('common.loading')}</span>
            </p>
          ) : channelsFailed ? (
            <ListLoadFailed
              className="server-dashboard__empty"
              text={t('server.channelsLoadFailed', 'The channels could not be loaded.')}
            />
          ) : (
            <p className="server-dashboard__empty">{t('server.noChannels', 'No channels found')}</p>
          )
        ) : (
          <>
            {channelsFailed && !channelsLoading && (
              // Channels outside any category show, but those in a category have no section
              // until the lists load again.
              <ListLoadFailed
                className="server-dashboard__notice"
                text={t('server.channelsLoadFailed', 'The channels could not be loaded.')}
              />
            )}
            <Suspense fallback={<Spinner />}>
              <DashboardGrid
                sections={sections}
                editMode={edit}
                isOwner={owner}
                renderCard={renderCard}
                onDrop={editor.drop}
                onResize={editor.resize}
                onMoveCategory={(index, direction) =>
                  void editor.moveCategory(sections, index, direction)
                }
              />
            </Suspense>
          </>
        )}
      </div>
      <ChannelMenuHost
        menu={menu}
        onCloseMenu={() => setMenu(null)}
        onEditPost={(channel) => setEditing(channel.id)}
      />
      <Suspense fallback={null}>
        {editing && (
          <BoardPostEditor
            open
            onClose={() => setEditing(null)}
            serverId={server.id}
            channelId={editing}
            editPost={posts[editing]?.[0] ?? null}
          />
        )}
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
