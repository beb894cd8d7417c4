import { RemoteImage } from '../dashboard/RemoteImage';
import { championName } from '../riotFormat';
import type { LolTopChampion } from '../riotTypes';

/** A most-played champion with its mastery. */
export function ChampionTile({ champion }: { champion: LolTopChampion }) {
  return (
    <li className="champion-tile">
      {/* Without an icon, or when it fails, the id stands in its place. */}
      <RemoteImage
        className="champion-tile__icon"
        src={champion.championIcon}
        width={48}
        placeholder={
          <span className="champion-tile__icon champion-tile__icon--id">{champion.championId}</span>
        }
      />
      <span>{championName(champion.championName, champion.championId)}</span>
      <span className="champion-tile__mastery">
        Mastery {champion.masteryLevel} — {(champion.masteryPoints / 1000).toFixed(0)}K puan
      </span>
    </li>
  );
}
