import type { CosmeticItem } from '../session/types';
import { Avatar, type AvatarSize, type AvatarStatus } from '../shell/ui/Avatar';

export interface DecoratedAvatarProps {
  src?: string | null;
  alt?: string;
  size?: AvatarSize;
  sizePx?: number;
  status?: AvatarStatus | null;
  className?: string;
  /** The user's equipped avatar decoration. */
  decoration?: CosmeticItem | null;
}

export function DecoratedAvatar({
  decoration: _decoration,
  sizePx: _sizePx,
  ...props
}: DecoratedAvatarProps) {
  return <Avatar {...props} />;
}
