import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useChatInputStore, type MessagePreview } from '../../chat/useChatInputStore';
import { useMessageStore } from '../../chat/useMessageStore';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { useT } from '../i18n/useT';
import { useSettingsStore } from '../preferences/useSettingsStore';
import { resolveCdnUrl } from '../media/resolveCdnUrl';
import { serverActions, useLayoutServers } from './serverStoreView';

export const PREVIEW_LIFETIME = 30_000;

/**
 * The preview while it is younger than its lifetime. The strip re-renders when it expires,
 * so an old preview disappears on time even when nothing else changes.
 */
function useFreshPreview(preview: MessagePreview | null): MessagePreview | null {
  const [, setExpired] = useState(0);
  // Freshness is measured at render; the timer below renders again when it runs out.
  // eslint-disable-next-line react-hooks/purity
  const age = preview ? Date.now() - preview.timestamp : Infinity;
  const fresh = age < PREVIEW_LIFETIME;
  useEffect(() => {
    if (!preview || !fresh) return;
    const timer = setTimeout(() => setExpired((n) => n + 1), PREVIEW_LIFETIME - age + 1);
    return () => clearTimeout(timer);
  }, [preview, fresh, age]);
  return fresh ? preview : null;
}

export function ActivityStrip() {
  const t = useT();
  const navigate = useNavigate();
  const preview = useFreshPreview(useChatInputStore((s) => s.lastMessagePreview));
  const isSharing = useVoiceStore((s) => s.isScreenSharing);
  const sharerName = useVoiceStore((s) => s.screenSharerName);
  const lastVoice = useSettingsStore((s) => s.recentVoiceChannel);
  // While the user is in that room the voice island shows it: no second chip for it.
  const inLastVoice = useVoiceStore(
    (s) => s.isConnected && !!lastVoice && s.activeVoiceChannelId === lastVoice.channelId,
  );
  const recent = inLastVoice ? null : lastVoice;
  const favoriteIds = useSettingsStore((s) => s.favoriteServerIds);
  const servers = useLayoutServers();
  const favorites = servers.filter((s) => favoriteIds.includes(s.id));
  const otherSharing = !!sharerName && !isSharing;

  if (otherSharing || isSharing || preview) {
    const watch = () => {
      const voice = useVoiceStore.getState();
      serverActions.setActiveServer(voice.activeVoiceServerId);
      serverActions.setActiveChannel(voice.activeVoiceChannelId);
      void navigate('/channels');
    };
    return (
      <div className="activity-strip">
        {otherSharing && (
          <span className="activity-strip__item">
            <strong>{sharerName}</strong> {t('voice.sharingScreen', 'ekran paylaşıyor')}
            <button type="button" className="activity-strip__action" onClick={watch}>
              {t('voice.watch', 'İzle')}
            </button>
          </span>
        )}
        {isSharing && (
          <span className="activity-strip__item">
            {t('voice.sharingScreen', 'Ekran paylaşılıyor')}
            <button
              type="button"
              className="activity-strip__action activity-strip__action--danger"
              onClick={() => useVoiceStore.getState().stopScreenShare()}
            >
              {t('voice.stopShare')}
            </button>
          </span>
        )}
        {preview && (
          <span className="activity-strip__item">
            <span className="activity-strip__channel">#{preview.channelName}</span>
            <strong>{preview.username}</strong>
            <span className="activity-strip__text">{preview.content}</span>
          </span>
        )}
      </div>
    );
  }

  if (recent || favorites.length > 0) {
    const openServer = (id: string) => {
      serverActions.setActiveServer(id);
      serverActions.clearServerUnread(id);
      useMessageStore.getState().setActiveDmChannel(null);
      void navigate('/channels');
    };
    return (
      <div className="activity-strip">
        {recent && (
          <button
            type="button"
            className="chip"
            onClick={() => {
              serverActions.setActiveServer(recent.serverId);
              serverActions.setActiveChannel(recent.channelId);
              void navigate('/channels');
            }}
          >
            <span className="chip__voice" aria-hidden="true">
              🔊
            </span>
            <span className="chip__label chip__label--voice">{recent.channelName}</span>
          </button>
        )}
        {favorites.map((server) => (
          <button
            key={server.id}
            type="button"
            className="chip"
            onClick={() => openServer(server.id)}
          >
            {server.iconUrl ? (
              <img className="chip__icon" src={resolveCdnUrl(server.iconUrl)} alt="" />
            ) : (
              <span className="chip__initial" aria-hidden="true">
                {Array.from(server.name)[0]?.toUpperCase() ?? '?'}
              </span>
            )}
            <span className="chip__label chip__label--server">{server.name}</span>
          </button>
        ))}
      </div>
    );
  }

  return (
    <div className="activity-strip activity-strip--empty">
      {t('bottomBar.noActivity', 'Henüz aktivite yok')}
    </div>
  );
}
