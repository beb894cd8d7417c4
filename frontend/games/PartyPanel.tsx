import { useEffect, useRef, useState } from 'react';
import { useAuthStore } from '../session/useAuthStore';
import { toast } from '../shell/feedback/useToastStore';
import { Button } from '../shell/ui/Button';
import type { Friend } from '../social/types';
import { useFriendList } from '../social/useFriendList';
import { matchmakingService } from './matchmakingService';
import type { PartyAnswer } from './matchmakingTypes';
import { idsOf } from './matchPayloads';
import { partyOf } from './partyActions';
import { PartyFriendList } from './PartyFriendList';
import { usePartyMemberName } from './usePartyMemberName';
import { useMatchmakingStore } from './useMatchmakingStore';

/** Invites are offered while the party has fewer members than this. */
export const PARTY_INVITE_LIMIT = 4;

interface Props {
  party: PartyAnswer | null;
  onPartyChange: (party: PartyAnswer | null) => void;
  /** The user left the party: the form goes back to solo. */
  onLeft: () => void;
}

/**
 * Creating the own party, its members (read afresh when the panel opens; the leader may remove
 * them), inviting friends and leaving.
 */
export function PartyPanel({ party, onPartyChange, onLeft }: Props) {
  const meId = useAuthStore((s) => s.user?.id);
  const friends = useFriendList();
  const nameOf = usePartyMemberName();
  const [busy, setBusy] = useState<'create' | 'leave' | null>(null);
  const [listOpen, setListOpen] = useState(false);
  const [sending, setSending] = useState<string | null>(null);
  const [kicking, setKicking] = useState<string | null>(null);
  const partyId = party?.partyId;
  const latest = useRef(onPartyChange);
  useEffect(() => {
    latest.current = onPartyChange;
  });

  // Who joined or went while the panel was closed; a failed read keeps the party shown.
  useEffect(() => {
    if (!partyId) return;
    let live = true;
    void matchmakingService.getParty(partyId).then((answer) => {
      const read = partyOf(answer);
      if (live && read?.partyId === partyId) latest.current(read);
    });
    return () => {
      live = false;
    };
  }, [partyId]);

  const create = async () => {
    setBusy('create');
    try {
      const created = await matchmakingService.createParty();
      onPartyChange({ partyId: created.partyId, members: created.members });
      useMatchmakingStore.getState().setPartyId(created.partyId);
      toast.success('Parti oluşturuldu!');
    } catch {
      toast.error('Parti oluşturulamadı');
    } finally {
      setBusy(null);
    }
  };

  const leave = async (partyId: string) => {
    setBusy('leave');
    try {
      const answer = await matchmakingService.leaveParty(partyId);
      // A party the user has left is no longer theirs, whoever stays in it.
      const members = answer.disbanded ? [] : idsOf(answer.members);
      if (!meId || !members.includes(meId)) {
        onPartyChange(null);
        useMatchmakingStore.getState().setPartyId(null);
      } else {
        onPartyChange({ partyId, members });
      }
      onLeft();
    } catch {
      toast.error('Partiden ayrılamadı');
    } finally {
      setBusy(null);
    }
  };

  const invite = async (partyId: string, friend: Friend) => {
    setSending(friend.id);
    try {
      await matchmakingService.inviteToParty(partyId, friend.id);
      toast.success(`${friend.displayName || friend.username || 'Kullanıcı'} davet edildi!`);
      setListOpen(false);
    } catch {
      toast.error('Davet gönderilemedi');
    } finally {
      setSending(null);
    }
  };

  const kick = async (current: PartyAnswer, userId: string) => {
    setKicking(userId);
    try {
      await matchmakingService.kickFromParty(current.partyId, userId);
      onPartyChange({ ...current, members: current.members.filter((id) => id !== userId) });
      toast.success(`${nameOf(userId)} partiden çıkarıldı`);
    } catch {
      toast.error('Üye çıkarılamadı');
    } finally {
      setKicking(null);
    }
  };

  return (
    <section className="party-panel" aria-label="👥 Parti Yönetimi">
      <h3 className="party-panel__title">👥 Parti Yönetimi</h3>
      {!party ? (
        <Button variant="secondary" disabled={busy !== null} onClick={() => void create()}>
          {busy === 'create' ? 'Oluşturuluyor...' : '+ Parti Oluştur'}
        </Button>
      ) : (
        <>
          <ul className="party-panel__members" aria-label="Parti üyeleri">
            {party.members.map((id, index) => (
              <li key={id} className="party-panel__member">
                {nameOf(id)}
                {index === 0 && <span className="party-panel__leader"> (Lider)</span>}
                {party.members[0] === meId && index > 0 && (
                  <Button
                    variant="ghost"
                    size="sm"
                    className="party-panel__kick"
                    aria-label={`${nameOf(id)} partiden çıkar`}
                    loading={kicking === id}
                    disabled={kicking !== null}
                    onClick={() => void kick(party, id)}
                  >
                    Çıkar
                  </Button>
                )}
              </li>
            ))}
          </ul>
          <div className="party-panel__actions">
            {party.members.length < PARTY_INVITE_LIMIT && (
              <Button variant="secondary" size="sm" onClick={() => setListOpen((open) => !open)}>
                Arkadaş Davet Et
              </Button>
            )}
            <Button
              variant="danger"
              size="sm"
              loading={busy === 'leave'}
              onClick={() => void leave(party.partyId)}
            >
              Partiden Ayrıl
            </Button>
          </div>
          {listOpen && party.members.length < PARTY_INVITE_LIMIT && (
            <PartyFriendList
              friends={friends.filter((f) => f.id !== meId && !party.members.includes(f.id))}
              sending={sending}
              onInvite={(friend) => void invite(party.partyId, friend)}
            />
          )}
        </>
      )}
    </section>
  );
}
