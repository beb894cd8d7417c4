import { useEffect, useRef, useState } from 'react';
import {
  findVerifiedConnection,
  getUserConnections,
  type LinkedAccount,
} from '../../profile/connections';
import type { Friend } from '../../social/types';
import { useFriendList } from '../../social/useFriendList';
import { Spinner } from '../../shell/ui/Spinner';
import { friendLolService } from '../riotService';
import { FriendLolProfile, type FriendLolData } from './FriendLolProfile';

type Result =
  | { kind: 'none' }
  | { kind: 'loading' }
  | { kind: 'not-linked' }
  | { kind: 'failed' }
  | { kind: 'profile'; data: FriendLolData };

const nameOf = (friend: Friend) => friend.displayName || friend.username;

/** The League account of a friend's verified Riot connection, if any. */
function riotAccountOf(connections: readonly LinkedAccount[]) {
  const riot = findVerifiedConnection(connections, 'riot');
  const puuid = riot?.platformId ?? riot?.metadata?.puuid;
  return riot && puuid ? { puuid, region: riot.metadata?.region ?? 'TR' } : null;
}

async function loadFriend(friend: Friend): Promise<Result> {
  const account = riotAccountOf(await getUserConnections(friend.id));
  if (!account) return { kind: 'not-linked' };
  const [profile, list] = await Promise.all([
    friendLolService.getProfile(account.puuid, account.region).catch(() => null),
    friendLolService.getMatches(account.puuid, account.region).catch(() => null),
  ]);
  const matches = profile?.matches ?? list?.matches ?? [];
  return { kind: 'profile', data: { profile: profile?.profile ?? null, matches } };
}

/** A friend's League profile: the friend is chosen from a filtered list of friends. */
export function PlayerSearchTab() {
  const friends = useFriendList();
  const [filter, setFilter] = useState('');
  const [chosen, setChosen] = useState<string | null>(null);
  const [result, setResult] = useState<Result>({ kind: 'none' });
  const choice = useRef(0);

  useEffect(
    () => () => {
      choice.current += 1;
    },
    [],
  );

  const query = filter.trim().toLowerCase();
  const shown = friends.filter(
    (f) =>
      f.username.toLowerCase().includes(query) ||
      (f.displayName ?? '').toLowerCase().includes(query),
  );

  const choose = (friend: Friend) => {
    const mine = ++choice.current;
    setChosen(friend.id);
    setResult({ kind: 'loading' });
    loadFriend(friend).then(
      (next) => mine === choice.current && setResult(next),
      () => mine === choice.current && setResult({ kind: 'failed' }),
    );
  };

  return (
    <div className="player-search">
      <div className="player-search__friends">
        <input
          className="field__control"
          placeholder="Arkadaş veya Riot ID ara..."
          aria-label="Arkadaş veya Riot ID ara..."
          value={filter}
          onChange={(e) => setFilter(e.target.value)}
        />
        {shown.length === 0 ? (
          <p className="stats-none">Arkadaş bulunamadı</p>
        ) : (
          <>
            <h3 className="stats-section__title">Arkadaşlar</h3>
            {shown.map((f) => (
              <button
                key={f.id}
                type="button"
                className="player-search__friend"
                aria-pressed={f.id === chosen}
                onClick={() => choose(f)}
              >
                {nameOf(f)}
              </button>
            ))}
          </>
        )}
      </div>
      <div className="player-search__result">
        {result.kind === 'none' && (
          <div className="stats-empty">
            <span className="stats-empty__icon" aria-hidden="true">
              🔍
            </span>
            <p className="stats-empty__text">Bir arkadaşını seç LoL profilini görüntüle</p>
          </div>
        )}
        {result.kind === 'loading' && <Spinner size={24} />}
        {result.kind === 'not-linked' && (
          <p className="stats-none">Bu arkadaşınız Riot hesabını bağlamamış.</p>
        )}
        {result.kind === 'failed' && <p className="stats-none">Profil yüklenemedi.</p>}
        {result.kind === 'profile' && <FriendLolProfile data={result.data} />}
      </div>
    </div>
  );
}
