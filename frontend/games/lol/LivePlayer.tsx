import { RemoteImage } from '../dashboard/RemoteImage';
import { rankEmblemUrl } from '../lolImages';
import type { LiveParticipant } from '../riotTypes';

/** One player of the live game: champion with mastery, spells, rune, name and rank. */
export function LivePlayer({ player }: { player: LiveParticipant }) {
  const { rank } = player;
  return (
    <li className="live-player">
      <span className="live-player__champion">
        <RemoteImage src={player.championIcon} alt="" width={36} />
        {player.masteryLevel > 0 && (
          <span className="live-player__mastery">{player.masteryLevel}</span>
        )}
      </span>
      <span className="live-player__spells">
        <RemoteImage src={player.spell1Icon} width={16} />
        <RemoteImage src={player.spell2Icon} width={16} />
        <RemoteImage src={player.runeIcon} width={16} />
      </span>
      <span className="live-player__names">
        <strong>{player.summonerName}</strong>
        <span>{player.championName}</span>
      </span>
      <span className="live-player__rank">
        {rank ? (
          <>
            <RemoteImage src={rankEmblemUrl(rank.tier)} width={24} />
            {rank.tier} {rank.division} — {rank.leaguePoints} LP
          </>
        ) : (
          'Unranked'
        )}
      </span>
    </li>
  );
}
