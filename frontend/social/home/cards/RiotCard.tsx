import { useT } from '../../../shell/i18n/useT';
import type { HomeData } from '../useHomeData';

export function RiotCard({ riot, rank }: Pick<HomeData, 'riot' | 'rank'>) {
  const t = useT();
  if (!riot.linked)
    return <div className="home-card__muted">{t('home.connectRiot', 'Hesabını bağla')}</div>;
  return (
    <div>
      <div className="home-card__big">{riot.username}</div>
      {rank ? (
        <>
          <div className="home-card__line">
            {rank.tier} {rank.division}
          </div>
          <div className="home-card__muted">
            {rank.leaguePoints} LP · {rank.queue}
          </div>
        </>
      ) : (
        <div className="home-card__muted">Unranked</div>
      )}
    </div>
  );
}
