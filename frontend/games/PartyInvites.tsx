import { useState } from 'react';
import { Button } from '../shell/ui/Button';
import { PARTY_INVITE_LIMIT } from './PartyPanel';
import { joinInvitedParty, settleInvite } from './partyActions';
import { usePartyStore } from './usePartyStore';

/** The invitations to friends' parties that wait for an answer: join, or let one go. */
export function PartyInvites() {
  const invites = usePartyStore((s) => s.invites);
  const [joining, setJoining] = useState<string | null>(null);
  if (invites.length === 0) return null;

  const join = async (partyId: string) => {
    setJoining(partyId);
    try {
      await joinInvitedParty(partyId);
    } finally {
      setJoining(null);
    }
  };

  return (
    <ul className="party-invites" aria-label="Parti davetleri">
      {invites.map((invite) => (
        <li key={invite.partyId} className="party-invites__row">
          <span className="party-invites__text">
            👥 <strong>{invite.fromName}</strong> seni partiye davet etti{' '}
            <span className="party-invites__size">
              ({invite.members.length}/{PARTY_INVITE_LIMIT})
            </span>
          </span>
          <Button
            size="sm"
            loading={joining === invite.partyId}
            disabled={joining !== null}
            onClick={() => void join(invite.partyId)}
          >
            Katıl
          </Button>
          <Button
            variant="ghost"
            size="sm"
            disabled={joining !== null}
            onClick={() => settleInvite(invite.partyId)}
          >
            Reddet
          </Button>
        </li>
      ))}
    </ul>
  );
}
