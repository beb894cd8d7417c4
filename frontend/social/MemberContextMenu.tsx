import { ContextMenu } from '../shell/ui/ContextMenu';

export interface MemberContextMenuProps {
  userId: string;
  username: string;
  displayName?: string;
  isServerOwner: boolean;
  targetIsOwner: boolean;
  x: number;
  y: number;
  onClose: () => void;
}

/** Stands in for the user menu; it holds only the user's name until the menu is built. */
export function MemberContextMenu({
  username,
  displayName,
  x,
  y,
  onClose,
}: MemberContextMenuProps) {
  return (
    <ContextMenu
      x={x}
      y={y}
      onClose={onClose}
      items={[{ label: displayName ?? username, disabled: true }]}
    />
  );
}
