import type { CosmeticItem } from '../session/types';

export interface DisplayNameProps {
  name: string;
  className?: string;
  /** The user's equipped name colour. */
  nameColor?: CosmeticItem | null;
  /** The user's equipped name plate (drawn behind rows, not on the name). */
  namePlate?: CosmeticItem | null;
}

export function DisplayName({ name, className }: DisplayNameProps) {
  return <span className={className}>{name}</span>;
}
