import { useState } from 'react';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { matchmakingService } from './matchmakingService';
import { fieldsOf, ownUserId, textOf } from './matchPayloads';
import { holdParty } from './partyActions';
import { usePartyMemberName } from './usePartyMemberName';
import { useMatchmakingStore } from './useMatchmakingStore';
import { usePartyStore } from './usePartyStore';

/**
 * The party that queues together, on the queue screen: who is in it, and a way for a member
 * (the leader too, which ends the party) to leave it, and with it the search.
 */
export function QueueParty() {
  const t = useT();
  const party = usePartyStore((s) => s.party);
  const entryParty = useMatchmakingStore((s) => textOf(fieldsOf(s.queueEntry).partyId));
  const nameOf = usePartyMemberName();
  const [leaving, setLeaving] = useState(false);
  if (!party || entryParty !== party.partyId) return null;

  const leave = async () => {
    setLeaving(true);
    try {
      const answer = await matchmakingService.leaveParty(party.partyId);
      const me = ownUserId();
      const members = answer.disbanded ? [] : answer.members;
      holdParty(me && members.includes(me) ? { partyId: party.partyId, members } : null);
      // The party left the queue with the user; they are back at the form.
      useMatchmakingStore.getState().reset();
      toast.info(t('matchmaking.youLeftParty'));
    } catch {
      toast.error('Partiden ayrılamadı');
    } finally {
      setLeaving(false);
    }
  };

  return (
    <section className="party-panel queue-party" aria-label="👥 Parti">
      <ul className="party-panel__members" aria-label="Parti üyeleri">
        {party.members.map((id, index) => (
          <li key={id} className="party-panel__member">
            {nameOf(id)}
            {index === 0 && <span className="party-panel__leader"> (Lider)</span>}
          </li>
        ))}
      </ul>
      <Button variant="danger" size="sm" loading={leaving} onClick={() => void leave()}>
        Partiden Ayrıl
      </Button>
    </section>
  );
}
