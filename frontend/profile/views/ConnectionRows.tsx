import { useT } from '../../shell/i18n/useT';
import { ExternalLink } from '../../shell/links/ExternalLink';
import type { LinkedAccount } from '../connections';
import { PlatformIcon } from '../links/PlatformIcon';
import { platformOf } from '../links/platforms';

/** The linked accounts a profile shows, each with a link to its page when it is a web address. */
export function ConnectionRows({ connections }: { connections: LinkedAccount[] }) {
  const t = useT();
  if (connections.length === 0) return null;
  return (
    <section className="profile-card__section">
      <h4>{t('profile.connections')}</h4>
      <ul className="profile-connections">
        {connections.map((c) => {
          const page = c.profileUrl || c.url;
          return (
            <li key={c.id} className="profile-connections__row">
              <PlatformIcon platform={c.platform} size={20} branded />
              <span>{c.username}</span>
              {c.verified && <span aria-label="✓">✓</span>}
              <span className="profile-connections__platform">
                {platformOf(c.platform)?.name ?? c.platform}
              </span>
              {page && (
                <ExternalLink href={page} className="profile-connections__link">
                  ↗
                </ExternalLink>
              )}
            </li>
          );
        })}
      </ul>
    </section>
  );
}
