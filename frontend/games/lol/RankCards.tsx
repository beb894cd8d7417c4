import { RemoteImage } from '../dashboard/RemoteImage';
import { rankEmblemUrl } from '../lolImages';
import { queueLabel, RANKED_QUEUES } from '../riotFormat';
import type { LolRank } from '../riotTypes';

/** One card per ranked queue present, Solo/Duo first; "Unranked" without any. */
export function RankCards({ ranks }: { ranks: readonly LolRank[] }) {
  const shown = RANKED_QUEUES.flatMap((queue) => ranks.filter((r) => r.queueType === queue));
  if (shown.length === 0) return <p className="rank-card rank-card--none">Unranked</p>;
  return (
    <div className="rank-cards">
      {shown.map((rank) => (
        <div key={rank.queueType} className="rank-card">
          <RemoteImage
            className="rank-card__emblem"
            src={rankEmblemUrl(rank.tier)}
            width={56}
            placeholder={
              <span className="rank-card__emblem rank-card__emblem--missing" aria-hidden>
                {rank.tier.charAt(0)}
              </span>
            }
          />
          <div className="rank-card__text">
            <span className="rank-card__queue">{queueLabel(rank.queueType)}</span>
            <strong>
              {rank.tier} {rank.division}
            </strong>
            <span className="rank-card__record">
              {rank.leaguePoints} LP — {rank.wins}W {rank.losses}L ({rank.winRate}%)
            </span>
          </div>
        </div>
      ))}
    </div>
  );
}
