import { resolveCdnUrl } from '../shell/media/resolveCdnUrl';
import type { Server } from './types';

/** The server's icon, or the upper-cased first letter of its name ("?" without a name). */
export function ServerIconFace({ server }: { server: Pick<Server, 'name' | 'iconUrl'> }) {
  const icon = resolveCdnUrl(server.iconUrl);
  if (icon) return <img className="server-face__image" src={icon} alt="" draggable={false} />;
  return (
    <span className="server-face__initial" aria-hidden="true">
      {Array.from(server.name ?? '')[0]?.toUpperCase() ?? '?'}
    </span>
  );
}
