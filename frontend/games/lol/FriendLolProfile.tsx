import { RemoteImage } from '../dashboard/RemoteImage';
import type { LolMatch, LolProfile } from '../riotTypes';
import { ChampionTile } from './ChampionTile';
import { MatchList } from './MatchList';
import { RankCards } from './RankCards';

export interface FriendLolData {
  profile: LolProfile | null;
  matches: LolMatch[];
}

/** A friend's League profile in the player search: level, ranks, top champions, last matches. */
export function FriendLolProfile({ data: { profile, matches } }: { data: FriendLolData }) {
  return (
    <>
      {profile && (
        <>
          <header className="stats-summoner">
            <RemoteImage
              className="stats-summoner__icon"
              src={profile.summoner.profileIconUrl}
              width={56}
              height={56}
            />
            <span className="stats-summoner__level">Seviye {profile.summoner.summonerLevel}</span>
          </header>
          <RankCards ranks={profile.ranks} />
          <section>
            <h3 className="stats-section__title">En Çok Oynanan</h3>
            <ul className="champion-tiles">
              {profile.topChampions.slice(0, 5).map((c) => (
                <ChampionTile key={c.championId} champion={c} />
              ))}
            </ul>
          </section>
        </>
      )}
      <section>
        <h3 className="stats-section__title">Son Maçlar</h3>
        <MatchList matches={matches.slice(0, 5)} empty="Maç bulunamadı" />
      </section>
    </>
  );
}
