import type { CosmeticItem } from '../cosmetics/types';
import { useT } from '../../shell/i18n/useT';

type Worn = Partial<
  Record<
    | 'activeAvatarDecoration'
    | 'activeProfileEffect'
    | 'activeNamePlate'
    | 'activeNameColor'
    | 'activeProfileBanner'
    | 'activeChatBubble',
    CosmeticItem | null
  >
>;

/** The slots each view counts: the popover all six, the side panel and editor all but the bubble. */
export function wearsDecorations(user: Worn, { countBubble }: { countBubble: boolean }): boolean {
  return !!(
    user.activeAvatarDecoration ||
    user.activeProfileEffect ||
    user.activeNamePlate ||
    user.activeNameColor ||
    user.activeProfileBanner ||
    (countBubble && user.activeChatBubble)
  );
}

/** The small star beside a name whose user wears decorations (bought on any plan). */
export function DecorationBadge() {
  const t = useT();
  const label = t('profile.decorationsBadge');
  return (
    <span className="profile-badge" title={label} aria-label={label} role="img">
      <svg viewBox="0 0 24 24" width="12" height="12" fill="currentColor" aria-hidden="true">
        <path d="M12 2l2.9 6.9L22 9.6l-5.5 4.8 1.7 7.1L12 17.8 5.8 21.5l1.7-7.1L2 9.6l7.1-.7z" />
      </svg>
    </span>
  );
}
