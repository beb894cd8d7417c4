import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';

/** A server's icon in a profile's server grid, or the upper-cased first letter of its name. */
export function ServerGridIcon({ server }: { server: { name: string; iconUrl?: string | null } }) {
  const icon = resolveCdnUrl(server.iconUrl);
  return icon ? (
    <img className="profile-grid__icon" src={icon} alt="" />
  ) : (
    <span className="profile-grid__icon">{server.name.charAt(0).toUpperCase()}</span>
  );
}
