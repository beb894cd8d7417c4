import { useEffect, useState } from 'react';
import { findVerifiedConnection, getMyConnections } from '../profile/connections';
import { riotService } from './riotService';

export type RiotLinkState =
  { status: 'loading' } | { status: 'unlinked' } | { status: 'linked'; riotName: string };

/**
 * Whether the user has a linked Riot account, and its name: the Riot status first, else the
 * user's verified "riot" connection, else not linked.
 */
export function useRiotLink(): RiotLinkState {
  const [state, setState] = useState<RiotLinkState>({ status: 'loading' });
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
  }, []);
  return state;
}
