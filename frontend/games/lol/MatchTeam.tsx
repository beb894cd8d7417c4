import clsx from 'clsx';
import { RemoteImage } from '../dashboard/RemoteImage';
import { inThousands } from '../riotFormat';
import type { LolParticipant } from '../riotTypes';

const ITEM_SLOTS = 7;

/** One team of the match detail: its result, its K/D/A and a line per player. */
export function MatchTeam({ name, players }: { name: string; players: LolParticipant[] }) {
  const won = players[0]?.win ?? false;
  const total = (pick: (p: LolParticipant) => number) => players.reduce((s, p) => s + pick(p), 0);
  return (
    <section className={clsx('match-team', won ? 'match-team--win' : 'match-team--loss')}>
      <h3 className="match-team__title">
        {name} {won ? '— Zafer ✓' : '— Yenilgi'}
        <span className="match-team__kda">
          {total((p) => p.kills)}/{total((p) => p.deaths)}/{total((p) => p.assists)}
        </span>
      </h3>
      <ul className="match-team__players">
        {players.map((p) => (
          <li key={p.puuid} className="match-player">
            <RemoteImage src={p.championIcon} width={32} />
            <span className="match-player__spells">
              <RemoteImage src={p.spell1Icon} width={16} />
              <RemoteImage src={p.spell2Icon} width={16} />
            </span>
            <span>{p.summonerName}</span>
            <span className="match-player__role">
              {p.role} Lv.{p.champLevel}
            </span>
            <span>
              {p.kills}/{p.deaths}/{p.assists}
            </span>
            <span>{p.cs} CS</span>
            <span>{inThousands(p.goldEarned)}</span>
            <span>{inThousands(p.totalDamageDealt)}</span>
            <span>👁 {p.visionScore}</span>
            <span className="match-player__items">
              {Array.from({ length: ITEM_SLOTS }, (_, slot) => {
                const item = p.items[slot];
                return item ? (
                  <RemoteImage key={slot} className="match-player__item" src={item} width={20} />
                ) : (
                  <span key={slot} className="match-player__item match-player__item--empty" />
                );
              })}
            </span>
          </li>
        ))}
      </ul>
    </section>
  );
}
