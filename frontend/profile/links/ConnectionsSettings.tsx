import { lazy, Suspense, useCallback, useEffect, useState } from 'react';
import { riotLinkChanged } from '../../games/useRiotLink';
import { api } from '../../session/api';
import { apiPath } from '../../session/apiPath';
import { useAuthStore } from '../../session/useAuthStore';
import { showConfirm } from '../../shell/feedback/useDialogStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Spinner } from '../../shell/ui/Spinner';
import { getMyConnections, type LinkedAccount } from '../connections';
import { ConnectionCard } from './ConnectionCard';
import { UNLINK_PATHS, type LinkPlatform } from './linkPages';
import { PLATFORMS, type PlatformKey } from './platforms';
import { useAccountLink } from './useAccountLink';
import { VisibilityToggle } from './VisibilityToggle';
import './connections.css';

const RiotLinkDialog = lazy(() =>
  import('../../games/RiotLinkDialog').then((m) => ({ default: m.RiotLinkDialog })),
);

const SOON = ['twitch', 'youtube', 'instagram', 'twitter'] as const;

/** The user's linked accounts: link, unlink and show or hide each on the profile. */
export function ConnectionsSettings() {
  const t = useT();
  const user = useAuthStore((s) => s.user);
  const [list, setList] = useState<LinkedAccount[]>([]);
  const [loading, setLoading] = useState(true);
  const [riotOpen, setRiotOpen] = useState(false);
  const reload = useCallback(
    () =>
      getMyConnections().then(
        (next) => {
          setList(next);
          setLoading(false);
        },
        () => setLoading(false),
      ),
    [],
  );
  useEffect(() => {
    let live = true;
    getMyConnections()
      .then(
        (next) => live && setList(next),
        () => undefined,
      )
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, []);
  const link = useAccountLink(list, reload);
  const find = (platform: string) => list.find((c) => c.platform.toLowerCase() === platform);
  const replace = (next: LinkedAccount) =>
    setList((l) => l.map((c) => (c.id === next.id ? next : c)));

  const connect = (platform: LinkPlatform) => (
    <button
      type="button"
      className="btn btn--primary btn--sm"
      onClick={() => void link.start(platform)}
    >
      {link.states[platform] === 'timedOut'
        ? t('connections.tryAgain')
        : t('connections.connect', 'Bağla')}
    </button>
  );
  // An unlinked platform whose link page was opened: waiting for it, or the wait ran out.
  const notLinked = (platform: LinkPlatform) => {
    const state = link.states[platform];
    if (state === 'waiting') return t('connections.linkWaiting');
    if (state === 'timedOut') return t('connections.linkNotConfirmed');
    return t('connections.notConnected', 'Bağlı Değil');
  };
  // Unlinking asks first: linking again takes a trip through the platform's own page.
  const disconnect = (platform: PlatformKey, action: () => Promise<void>) => {
    const label = t('connections.disconnect', 'Bağlantıyı Kes');
    const ask = async () => {
      const question = t('connections.disconnectConfirm', '{{platform}} bağlantısı kesilsin mi?', {
        platform: PLATFORMS[platform].name,
      });
      if (await showConfirm(label, question)) await action();
    };
    return (
      <button type="button" className="btn btn--secondary btn--sm" onClick={() => void ask()}>
        {label}
      </button>
    );
  };
  const attempt = async (run: () => Promise<void>, failure: string) => {
    try {
      await run();
    } catch {
      toast.error(failure);
    }
  };

  const riot = list.find((c) => c.platform.toLowerCase() === 'riot' && c.verified);
  const steam = find('steam');
  const steamLinked = !!user?.steamId || !!steam;

  const unlinkSteam = () =>
    attempt(
      async () => {
        await api.delete(UNLINK_PATHS.steam);
        toast.success(t('connections.steamUnlinked', 'Steam account unlinked'));
        await useAuthStore.getState().refreshMe();
        await reload();
      },
      t('connections.steamUnlinkError', 'Failed to unlink Steam'),
    );

  const music = (platform: 'spotify' | 'youtube_music') => {
    const linked = find(platform);
    return (
      <ConnectionCard
        key={platform}
        platform={platform}
        badge={<span className="connection-card__badge">BETA</span>}
        status={
          linked
            ? `${t('connections.connectedAs', 'Connected as')} ${linked.username}`
            : notLinked(platform)
        }
      >
        {linked && <VisibilityToggle connection={linked} onChanged={replace} />}
        {linked
          ? disconnect(platform, () =>
              attempt(async () => {
                await api.delete(UNLINK_PATHS[platform]);
                setList((l) => l.filter((c) => c.id !== linked.id));
                toast.success(t('connections.disconnected', 'Disconnected'));
                await reload();
              }, t('common.error')),
            )
          : connect(platform)}
      </ConnectionCard>
    );
  };

  if (loading) return <Spinner size={24} />;
  return (
    <div className="connections">
      <h3>{t('connections.gaming')}</h3>
      <ConnectionCard
        platform="riot"
        badge={riot && <span className="connection-card__badge">✓</span>}
        status={
          riot ? `Connected as ${riot.username}` : t('connections.notConnected', 'Bağlı Değil')
        }
      >
        {riot ? (
          disconnect('riot', () =>
            attempt(async () => {
              await api.delete(apiPath`/users/me/connections/${riot.id}`);
              riotLinkChanged();
              setList((l) => l.filter((c) => c.id !== riot.id));
              toast.success(t('connections.disconnected', 'Disconnected'));
            }, t('common.error')),
          )
        ) : (
          <button
            type="button"
            className="btn btn--primary btn--sm"
            onClick={() => setRiotOpen(true)}
          >
            {t('connections.connect', 'Bağla')}
          </button>
        )}
      </ConnectionCard>
      <ConnectionCard
        platform="steam"
        status={
          steam
            ? `${t('connections.connectedAs', 'Connected as')} ${steam.username}`
            : steamLinked
              ? t('connections.connected')
              : notLinked('steam')
        }
      >
        {steam && <VisibilityToggle connection={steam} onChanged={replace} />}
        {steamLinked ? disconnect('steam', unlinkSteam) : connect('steam')}
      </ConnectionCard>
      <ConnectionCard
        platform="epicgames"
        badge={<span className="connection-card__badge">Coming Soon</span>}
        status={t('connections.comingSoon', 'Coming soon')}
      />
      <h3>{t('connections.social')}</h3>
      <ConnectionCard
        platform="google"
        badge={
          user?.googleId && (
            <span className="connection-card__badge">
              {t('connections.loginProvider', 'Login provider')}
            </span>
          )
        }
        status={
          user?.googleId
            ? `${t('connections.connectedAs', 'Connected as')} ${user.email}`
            : t('connections.notConnected', 'Not connected')
        }
      />
      {music('spotify')}
      {music('youtube_music')}
      {SOON.map((platform) => (
        <ConnectionCard
          key={platform}
          platform={platform}
          badge={<span className="connection-card__badge">Coming Soon</span>}
          status={t('connections.comingSoon', 'Coming soon')}
        />
      ))}
      {riotOpen && (
        <Suspense fallback={null}>
          <RiotLinkDialog
            onClose={() => setRiotOpen(false)}
            onLinked={() => {
              setRiotOpen(false);
              void reload();
            }}
          />
        </Suspense>
      )}
    </div>
  );
}
