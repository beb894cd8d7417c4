import { useCallback, useEffect, useRef, useState } from 'react';
import { featuredMatchService, MAX_FEATURED_MATCHES } from '../../profile/featuredMatchService';
import { getApiErrorReason } from '../../session/apiErrors';
import { toast } from '../../shell/feedback/useToastStore';
import type { LolMatch } from '../riotTypes';

/** The ids of the user's featured matches and the star's toggle (at most three on the board). */
export function useFeaturedMatches() {
  const [featured, setFeatured] = useState<ReadonlySet<string>>(new Set());
  const current = useRef(featured);
  const pending = useRef(new Set<string>());

  const update = (next: ReadonlySet<string>) => {
    current.current = next;
    setFeatured(next);
  };

  useEffect(() => {
    let live = true;
    featuredMatchService.getMyFeaturedMatches().then(
      (list) => live && update(new Set(list.map((m) => m.matchId))),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  const toggle = useCallback(async (match: LolMatch) => {
    const id = match.matchId;
    if (pending.current.has(id)) return;
    const isFeatured = current.current.has(id);
    if (!isFeatured && current.current.size + pending.current.size >= MAX_FEATURED_MATCHES) {
      toast.error(`Maksimum ${MAX_FEATURED_MATCHES} maç sergileyebilirsiniz`);
      return;
    }
    pending.current.add(id);
    try {
      if (isFeatured) {
        await featuredMatchService.removeFeaturedMatch(id);
        const next = new Set(current.current);
        next.delete(id);
        update(next);
        toast.success('Maç vitrinden kaldırıldı');
      } else {
        await featuredMatchService.addFeaturedMatch(match);
        update(new Set(current.current).add(id));
        toast.success('Maç vitrine eklendi');
      }
    } catch (error) {
      toast.error(
        isFeatured ? 'Maç kaldırılamadı' : (getApiErrorReason(error) ?? 'Maç eklenemedi'),
      );
    } finally {
      pending.current.delete(id);
    }
  }, []);

  return { featured, toggle };
}
