import { memo } from 'react';
import { getLegacyPresetStyle, getNameColorStyle, hasStyle } from './cosmetics/styles';
import type { CosmeticItem } from './cosmetics/types';

export interface DisplayNameProps {
  name: string;
  /** The user's equipped name colour. */
  nameColor?: CosmeticItem | null;
  /** The user's equipped name plate; plates are drawn behind rows, not on the name. */
  namePlate?: CosmeticItem | null;
  className?: string;
}

/** A user's name in the equipped name colour. */
export const DisplayName = memo(function DisplayName({
  name,
  nameColor,
  className = 'text-text-primary',
}: DisplayNameProps) {
  const colour = getNameColorStyle(nameColor?.styleConfig);
  if (hasStyle(colour)) return <span style={colour}>{name}</span>;
  const legacy = getLegacyPresetStyle(nameColor?.cssData);
  if (hasStyle(legacy)) return <span style={legacy}>{name}</span>;
  return <span className={className}>{name}</span>;
});
