import { DataWarning } from '../dashboard/DataWarning';
import { RemoteImage } from '../dashboard/RemoteImage';
import { StatFigure } from '../dashboard/StatFigure';
import { averageKda, percentOf } from '../riotFormat';
import type { LolMatch, LolProfile } from '../riotTypes';
import { ChampionTile } from './ChampionTile';
import { MatchList, type MatchListActions } from './MatchList';
import { RankCards } from './RankCards';

interface Props extends MatchListActions {
  riotName: string;
  profile: LolProfile | null;
  matches: LolMatch[];
  inGame: boolean;
}

/** The summoner, the rank cards, three figures, the top champions and the last matches. */
export function LolOverview({ riotName, profile, matches, inGame, ...actions }: Props) {
  return (
    <div className="stats-overview">
      {!profile && (
        <DataWarning text="Riot API verisi alınamadı. Sunucunun güncel olduğundan emin olun." />
      )}
      <header className="stats-summoner">
        <RemoteImage
          className="stats-summoner__icon"
          src={profile?.summoner.profileIconUrl}
          width={64}
          height={64}
        />
        <div>
          <h2 className="stats-summoner__name">{riotName}</h2>
          {profile && (
            <span className="stats-summoner__level">Seviye {profile.summoner.summonerLevel}</span>
          )}
          {inGame && <span className="stats-summoner__live">Oyunda</span>}
        </div>
      </header>
      {profile && <RankCards ranks={profile.ranks} />}
      <div className="stats-figures">
        <StatFigure value={`${percentOf(matches, (m) => m.win)}%`} label="Son 20 Maç WR" />
        <StatFigure value={averageKda(matches)} label="Ort. KDA" />
        <StatFigure value={matches.length} label="Son Maçlar" />
      </div>
      {profile && (
        <section>
          <h3 className="stats-section__title">En Çok Oynanan Şampiyonlar</h3>
          <ul className="champion-tiles">
            {profile.topChampions.slice(0, 5).map((c) => (
              <ChampionTile key={c.championId} champion={c} />
            ))}
          </ul>
        </section>
      )}
      <section>
        <h3 className="stats-section__title">Son Maçlar</h3>
        <MatchList matches={matches.slice(0, 10)} empty="Maç bulunamadı" {...actions} />
      </section>
    </div>
  );
}
