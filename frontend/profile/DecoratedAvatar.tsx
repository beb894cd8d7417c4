import { Avatar, type AvatarSize, type AvatarStatus } from '../shell/ui/Avatar';

export interface DecoratedAvatarProps {
  src?: string | null;
  alt?: string;
  size?: AvatarSize;
  status?: AvatarStatus | null;
}

export function DecoratedAvatar(props: DecoratedAvatarProps) {
  return <Avatar {...props} />;
}
