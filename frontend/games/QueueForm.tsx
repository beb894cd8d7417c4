import clsx from 'clsx';
import { useState } from 'react';
import { useAuthStore } from '../session/useAuthStore';
import { Button } from '../shell/ui/Button';
import { LFG_REGIONS, teamSizeOf, type LfgGame } from './lfgGames';
import type { QueueJoinForm } from './matchmakingTypes';
import { holdParty } from './partyActions';
import { PartyPanel } from './PartyPanel';
import { QueueChoiceFields } from './QueueChoiceFields';
import { queueFormBody } from './queueFormBody';
import { usePartyStore } from './usePartyStore';
import { useRiotRankPreset } from './useRiotRankPreset';

interface Props {
  game: LfgGame;
  onJoin: (form: QueueJoinForm) => Promise<void>;
}

/** The choices of a team search, alone or with a party, and the search itself. */
export function QueueForm({ game, onJoin }: Props) {
  const [shownGame, setShownGame] = useState(game.id);
  const [mode, setMode] = useState<string | null>(game.modes[0]?.id ?? null);
  // Undefined until the user picks a rank; the Riot account's rank stands in until then.
  const [pickedRank, setPickedRank] = useState<string | undefined>(undefined);
  const [role, setRole] = useState<string | null>(null);
  const [region, setRegion] = useState('TR');
  // The party outlives the form: a friend who joined one finds the form on it.
  const party = usePartyStore((s) => s.party);
  const meId = useAuthStore((s) => s.user?.id);
  const [kind, setKind] = useState<'solo' | 'party'>(() =>
    usePartyStore.getState().party ? 'party' : 'solo',
  );
  const [sending, setSending] = useState(false);
  const preset = useRiotRankPreset(game.id);

  if (shownGame !== game.id) {
    setShownGame(game.id);
    setMode(game.modes[0]?.id ?? null);
    setPickedRank(undefined);
    setRole(null);
  }

  const rank = pickedRank ?? (preset && game.ranks.includes(preset.rank) ? preset.rank : null);
  const partyMode = kind === 'party';
  // Only the leader queues the party; the others queue with them.
  const waitsForLeader = partyMode && !!party && party.members[0] !== meId;
  const submit = async () => {
    setSending(true);
    try {
      await onJoin(
        queueFormBody({
          gameId: game.id,
          mode,
          rank: rank || null,
          region,
          role,
          partyId: partyMode ? (party?.partyId ?? null) : null,
        }),
      );
    } finally {
      setSending(false);
    }
  };

  return (
    <form
      className="queue-form"
      onSubmit={(event) => {
        event.preventDefault();
        void submit();
      }}
    >
      <h3 className="queue-form__header">{teamSizeOf(game, mode)} kişilik takım bul</h3>
      <div className="queue-form__kinds" role="group" aria-label="Arama türü">
        {(
          [
            ['solo', '👤 Solo'],
            ['party', '👥 Parti'],
          ] as const
        ).map(([id, label]) => (
          <button
            key={id}
            type="button"
            className={clsx('queue-form__chip', kind === id && 'queue-form__chip--active')}
            aria-pressed={kind === id}
            onClick={() => setKind(id)}
          >
            {label}
          </button>
        ))}
      </div>
      <QueueChoiceFields
        game={game}
        mode={mode}
        onMode={setMode}
        rank={rank ?? ''}
        rankLabel={pickedRank === undefined && rank ? (preset?.label ?? null) : null}
        onRank={setPickedRank}
        role={role ?? ''}
        onRole={(value) => setRole(value || null)}
        region={region}
        regions={game.regions ?? LFG_REGIONS}
        onRegion={setRegion}
      />
      {partyMode && (
        <PartyPanel party={party} onPartyChange={holdParty} onLeft={() => setKind('solo')} />
      )}
      <Button
        type="submit"
        size="lg"
        fullWidth
        disabled={sending || (partyMode && !party) || waitsForLeader}
      >
        {sending ? '...' : partyMode ? '👥 Parti ile Ara' : '🎮 Eşleşme Ara'}
      </Button>
      {waitsForLeader && <p className="queue-form__hint">Aramayı parti lideri başlatır.</p>}
    </form>
  );
}
