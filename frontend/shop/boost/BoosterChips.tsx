import { useT } from '../../shell/i18n/useT';
import { Avatar } from '../../shell/ui/Avatar';
import type { Booster } from '../shopTypes';

/** Who boosts the server, and how many times. */
export function BoosterChips({ boosters }: { boosters: readonly Booster[] }) {
  const t = useT();
  return (
    <section aria-label={t('monetization.boosters')}>
      <h3 className="boost-tab__heading">{t('monetization.boosters')}</h3>
      <div className="boost-boosters__chips">
        {boosters.map((booster) => (
          <span key={booster.userId} className="boost-booster">
            <Avatar size="xs" alt={booster.username} />
            <span>{booster.username}</span>
            <span className="boost-booster__count">x{booster.count}</span>
          </span>
        ))}
      </div>
    </section>
  );
}
