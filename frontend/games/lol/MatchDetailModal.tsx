import { Modal } from '../../shell/ui/Modal';
import { queueLabel, relativeTime, wholeMinutes } from '../riotFormat';
import type { LolMatchDetail } from '../riotTypes';
import { MatchTeam } from './MatchTeam';

const TEAMS = [
  { id: 100, name: 'Mavi Takım' },
  { id: 200, name: 'Kırmızı Takım' },
];

/** Both teams of a finished match with every player's line. */
export function MatchDetailModal({
  match,
  onClose,
}: {
  match: LolMatchDetail;
  onClose: () => void;
}) {
  return (
    <Modal open onClose={onClose} title="Maç Detayı" width="xl">
      <p className="match-detail__meta">
        {queueLabel(match.gameMode)} • {wholeMinutes(match.gameDuration)}dk •{' '}
        {relativeTime(match.gameCreation)}
      </p>
      {TEAMS.map((team) => (
        <MatchTeam
          key={team.id}
          name={team.name}
          players={match.participants.filter((p) => p.teamId === team.id)}
        />
      ))}
    </Modal>
  );
}
