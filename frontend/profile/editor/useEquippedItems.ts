import { useCallback, useEffect, useState } from 'react';
import { useAuthStore } from '../../session/useAuthStore';
import { profileService } from '../profileService';
import type { UserProfile } from '../types';

export type EquippedItems = Pick<
  UserProfile,
  | 'createdAt'
  | 'activeAvatarDecoration'
  | 'activeNamePlate'
  | 'activeProfileEffect'
  | 'activeProfileBanner'
  | 'activeNameColor'
  | 'bannerUrl'
>;

const NONE: EquippedItems = {
  createdAt: null,
  activeAvatarDecoration: null,
  activeNamePlate: null,
  activeProfileEffect: null,
  activeProfileBanner: null,
  activeNameColor: null,
  bannerUrl: null,
};

/** The equipped items of the signed-in user's profile; null when it cannot be read. */
async function readEquipped(userId: string): Promise<EquippedItems | null> {
  try {
    const p = await profileService.getProfile(userId);
    return {
      createdAt: p.createdAt ?? null,
      activeAvatarDecoration: p.activeAvatarDecoration ?? null,
      activeNamePlate: p.activeNamePlate ?? null,
      activeProfileEffect: p.activeProfileEffect ?? null,
      activeProfileBanner: p.activeProfileBanner ?? null,
      activeNameColor: p.activeNameColor ?? null,
      bannerUrl: p.bannerUrl ?? null,
    };
  } catch {
    return null;
  }
}

/** The editor's copy of the equipped items and banner photo, read again on `reload`. */
export function useEquippedItems() {
  const userId = useAuthStore((s) => s.user?.id);
  const [items, setItems] = useState<EquippedItems>(NONE);
  const reload = useCallback(async () => {
    if (!userId) return;
    const next = await readEquipped(userId);
    if (next) setItems(next);
    await useAuthStore
      .getState()
      .refreshMe()
      .catch(() => undefined);
  }, [userId]);
  useEffect(() => {
    if (!userId) return;
    let live = true;
    void readEquipped(userId).then((next) => live && next && setItems(next));
    void useAuthStore
      .getState()
      .refreshMe()
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [userId]);
  return { items, reload };
}
