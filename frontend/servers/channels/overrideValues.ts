import type { ChannelPermissionOverride, OverrideKey, OverrideValue } from '../types';
import { CHANNEL_PERMISSIONS } from './channelTables';

export type OverrideValues = Record<OverrideKey, OverrideValue>;

/** The nine values of a role: from its override, null (inherit) where there is none. */
export function overrideValues(
  overrides: readonly ChannelPermissionOverride[],
  roleId: string | null,
): OverrideValues {
  const found = overrides.find((o) => o.roleId === roleId);
  return Object.fromEntries(
    CHANNEL_PERMISSIONS.map(({ key }) => [key, found?.[key] ?? null]),
  ) as OverrideValues;
}

/** The list with the role's override replaced, or appended when it had none. */
export function withOverride(
  overrides: readonly ChannelPermissionOverride[],
  saved: ChannelPermissionOverride,
): ChannelPermissionOverride[] {
  return overrides.some((o) => o.roleId === saved.roleId)
    ? overrides.map((o) => (o.roleId === saved.roleId ? saved : o))
    : [...overrides, saved];
}
