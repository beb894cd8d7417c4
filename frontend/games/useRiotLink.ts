import { useEffect, useState } from 'react';
import { create } from 'zustand';
import { findVerifiedConnection, getMyConnections } from '../profile/connections';
import { riotService } from './riotService';

export type RiotLinkState =
  { status: 'loading' } | { status: 'unlinked' } | { status: 'linked'; riotName: string };

/** Counts the changes of the user's Riot link made in this window. */
const useRiotLinkRevision = create<{ revision: number }>()(() => ({ revision: 0 }));

/** Tells every Riot gate that the link was made or taken off: each asks again. */
export const riotLinkChanged = (): void =>
  useRiotLinkRevision.setState((s) => ({ revision: s.revision + 1 }));

/**
 * Whether the user has a linked Riot account, and its name: the Riot status first, else the
 * user's verified "riot" connection, else not linked. Asked again after every change of the link
 * (the shown state stays until the new answer comes).
 */
export function useRiotLink(): RiotLinkState {
  const [state, setState] = useState<RiotLinkState>({ status: 'loading' });
  const revision = useRiotLinkRevision((s) => s.revision);
  useEffect(() => {
    let live = true;
    const find = async (): Promise<RiotLinkState> => {
      try {
        const answer = await riotService.getStatus();
        return answer.linked
          ? { status: 'linked', riotName: answer.username ?? '' }
          : { status: 'unlinked' };
      } catch {
        try {
          const riot = findVerifiedConnection(await getMyConnections(), 'riot');
          return riot ? { status: 'linked', riotName: riot.username } : { status: 'unlinked' };
        } catch {
          return { status: 'unlinked' };
        }
      }
    };
    void find().then((next) => live && setState(next));
    return () => {
      live = false;
    };
  }, [revision]);
  return state;
}
