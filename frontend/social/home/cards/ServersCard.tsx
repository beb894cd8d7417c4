import { useNavigate } from 'react-router-dom';
import { useServerStore } from '../../../servers/useServerStore';
import { resolveCdnUrl } from '../../../shell/media/resolveCdnUrl';
import { useT } from '../../../shell/i18n/useT';

export function ServersCard() {
  const t = useT();
  const navigate = useNavigate();
  const servers = useServerStore((s) => s.servers);
  return (
    <div>
      <div className="home-card__muted">{servers.length} sunucu</div>
      <div className="home-server-icons" aria-label={t('home.myServers', 'Sunucularım')}>
        {servers.slice(0, 5).map((server) => {
          const icon = server.iconUrl ? resolveCdnUrl(server.iconUrl) : null;
          return (
            <button
              key={server.id}
              type="button"
              className="home-server-icon"
              aria-label={server.name}
              onClick={(event) => {
                event.stopPropagation();
                useServerStore.getState().setActiveServer(server.id);
                navigate('/');
              }}
            >
              {icon ? <img src={icon} alt="" /> : server.name.charAt(0).toUpperCase()}
            </button>
          );
        })}
      </div>
    </div>
  );
}
