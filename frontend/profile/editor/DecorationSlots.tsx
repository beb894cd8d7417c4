import { lazy, Suspense, useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import type { CosmeticItem, CosmeticType } from '../cosmetics/types';
import type { EquippedItems } from './useEquippedItems';

const DecorationPicker = lazy(() =>
  import('./DecorationPicker').then((m) => ({ default: m.DecorationPicker })),
);

type SlotKey = keyof Omit<EquippedItems, 'createdAt' | 'bannerUrl'>;

const SLOTS: ReadonlyArray<{
  type: CosmeticType;
  key: SlotKey;
  label:
    | 'profile.avatarDecoration'
    | 'profile.namePlate'
    | 'profile.nameColor'
    | 'profile.profileBanner'
    | 'profile.profileEffect';
  change:
    | 'profile.changeDecoration'
    | 'profile.changeNamePlate'
    | 'profile.changeNameColor'
    | 'profile.changeBanner'
    | 'profile.changeEffect';
}> = [
  {
    type: 'AVATAR_DECORATION',
    key: 'activeAvatarDecoration',
    label: 'profile.avatarDecoration',
    change: 'profile.changeDecoration',
  },
  {
    type: 'NAME_PLATE',
    key: 'activeNamePlate',
    label: 'profile.namePlate',
    change: 'profile.changeNamePlate',
  },
  {
    type: 'NAME_COLOR',
    key: 'activeNameColor',
    label: 'profile.nameColor',
    change: 'profile.changeNameColor',
  },
  {
    type: 'PROFILE_BANNER',
    key: 'activeProfileBanner',
    label: 'profile.profileBanner',
    change: 'profile.changeBanner',
  },
  {
    type: 'PROFILE_EFFECT',
    key: 'activeProfileEffect',
    label: 'profile.profileEffect',
    change: 'profile.changeEffect',
  },
];

export interface DecorationSlotsProps {
  items: EquippedItems;
  onChanged: () => void;
}

/** The five decoration slots, each naming its item and opening the picker for its type. */
export function DecorationSlots({ items, onChanged }: DecorationSlotsProps) {
  const t = useT();
  const [open, setOpen] = useState<CosmeticType | null>(null);
  const active = (key: SlotKey): CosmeticItem | null | undefined => items[key];
  const openSlot = SLOTS.find((s) => s.type === open);
  return (
    <div className="decoration-slots">
      {SLOTS.map((slot) => (
        <div key={slot.type} className="decoration-slot">
          <div>
            <div className="profile-field__label">{t(slot.label)}</div>
            <div>{active(slot.key)?.name ?? '—'}</div>
          </div>
          <button
            type="button"
            className="btn btn--secondary btn--sm"
            onClick={() => setOpen(slot.type)}
          >
            {t(slot.change)}
          </button>
        </div>
      ))}
      {openSlot && (
        <Suspense fallback={null}>
          <DecorationPicker
            type={openSlot.type}
            activeItemId={active(openSlot.key)?.id ?? null}
            onClose={() => setOpen(null)}
            onEquipped={() => {
              setOpen(null);
              onChanged();
            }}
          />
        </Suspense>
      )}
    </div>
  );
}
