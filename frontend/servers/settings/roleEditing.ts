import type { Role, RolePermissionKey } from '../types';
import type { RoleUpdate } from '../serverService';

/**
 * The colour a member's name takes: that of the role with the largest `position`; on equal
 * positions the later role in the list wins. Undefined without roles.
 */
export function highestRoleColor(roles: readonly Role[]): string | undefined {
  let best: Role | undefined;
  for (const role of roles) if (!best || role.position >= best.position) best = role;
  return best?.color;
}

export type RolePermissions = Partial<Record<RolePermissionKey, boolean>>;

export interface RoleDraft {
  name: string;
  color: string;
  permissions: RolePermissions;
}

export const draftOf = (role: Role): RoleDraft => ({
  name: role.name,
  color: role.color,
  permissions: { ...role.permissions },
});

function samePermissions(a: RolePermissions, b: RolePermissions): boolean {
  const keys = new Set([...Object.keys(a), ...Object.keys(b)] as RolePermissionKey[]);
  for (const key of keys) if ((a[key] ?? false) !== (b[key] ?? false)) return false;
  return true;
}

/** Only the parts of the draft that differ from the stored role; permissions go whole. */
export function changedParts(role: Role, draft: RoleDraft): RoleUpdate {
  const update: RoleUpdate = {};
  if (draft.name.trim() !== role.name) update.name = draft.name.trim();
  if (draft.color !== role.color) update.color = draft.color;
  if (!samePermissions(draft.permissions, role.permissions)) update.permissions = draft.permissions;
  return update;
}
