import { userSummarySchema } from '../session/records';
import {
  MAX_ID,
  MAX_LABEL,
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  boundedInteger,
  boundedNumber,
  flagOr,
  id,
  integerOr,
  isoDateOr,
  listOr,
  mapOf,
  nullable,
  numberOr,
  oneOf,
  optional,
  text,
  textOr,
  v,
  withoutAbsent,
} from '../shell/records/check';
import {
  CHANNEL_TYPES,
  type Category,
  type Channel,
  type ChannelReorderItem,
  type Role,
  type Server,
  type ServerMember,
} from './types';
import { GRID_COLUMNS, GRID_ROW_HEIGHT, MAX_GRID_ROW, MAX_ROW_SPAN } from './dashboard/grid';

/** The widest ordering number a list takes; positions beyond it sort as if at the end. */
export const MAX_POSITION = 1_000_000;

const channelTypes = CHANNEL_TYPES as readonly [Channel['type'], ...Channel['type'][]];
const position = () => boundedNumber(-MAX_POSITION, MAX_POSITION);
const positionOr = () => numberOr(-MAX_POSITION, MAX_POSITION, 0);
const colour = () => nullable(text(MAX_LABEL));

/** A card's fixed cell, its span and its height, bounded to what the dashboard grid draws. */
const gridFields = {
  gridRow: integerOr(1, MAX_GRID_ROW, null),
  gridCol: integerOr(1, GRID_COLUMNS, null),
  colSpan: integerOr(1, GRID_COLUMNS, null),
  minHeight: numberOr(GRID_ROW_HEIGHT, MAX_ROW_SPAN * GRID_ROW_HEIGHT, null),
};

export const serverSchema = v.object({
  id: id(),
  name: text(MAX_NAME),
  description: nullable(text(MAX_TEXT)),
  iconUrl: nullable(text(MAX_URL)),
  ownerId: id(),
  inviteCode: nullable(text(MAX_ID)),
  memberCount: integerOr(0, Number.MAX_SAFE_INTEGER, 0),
  isPublic: flagOr(true),
  boostLevel: integerOr(0, 3, 0),
  boostCount: integerOr(0, Number.MAX_SAFE_INTEGER, 0),
  customBackgroundUrl: nullable(text(MAX_URL)),
  customBackgroundSize: numberOr(50, 200, 100),
  activeBackgroundId: nullable(text(MAX_ID)),
  activeChannelFrameId: nullable(text(MAX_ID)),
  createdAt: isoDateOr(''),
}) satisfies v.GenericSchema<unknown, Server>;

export const roleSchema = v.object({
  id: id(),
  name: text(MAX_NAME),
  color: textOr(MAX_LABEL, ''),
  position: positionOr(),
  permissions: v.fallback(v.optional(mapOf(v.boolean(), 64), {}), {}),
  isDefault: flagOr(false),
}) satisfies v.GenericSchema<unknown, Role>;

export const serverMemberSchema = v.object({
  id: id(),
  userId: id(),
  nickname: nullable(text(MAX_NAME)),
  user: optional(userSummarySchema),
  roles: listOr(roleSchema, []),
}) satisfies v.GenericSchema<unknown, ServerMember>;

export const categorySchema = v.object({
  id: id(),
  name: text(MAX_NAME),
  color: colour(),
  position: positionOr(),
}) satisfies v.GenericSchema<unknown, Category>;

/** A channel: ids, a name and a known type are required; a type of no known kind is "TEXT". */
export const channelSchema = v.object({
  id: id(),
  serverId: id(),
  name: text(MAX_NAME),
  type: oneOf(channelTypes, 'TEXT'),
  topic: nullable(text(MAX_TEXT)),
  icon: nullable(text(MAX_LABEL)),
  categoryId: optional(v.nullable(id())),
  category: optional(v.nullable(categorySchema)),
  position: positionOr(),
  ...gridFields,
  cardColor: colour(),
  textColor: colour(),
  frameEffect: nullable(text(MAX_LABEL)),
}) satisfies v.GenericSchema<unknown, Channel>;

/**
 * One item of a channel reorder: an id and a position; each other field only when present and
 * well formed (a present null is kept: it clears the cell or detaches the category).
 */
export const channelReorderItemSchema = v.pipe(
  v.object({
    id: id(),
    position: position(),
    categoryId: optional(v.nullable(id())),
    gridRow: optional(v.nullable(boundedInteger(1, MAX_GRID_ROW))),
    gridCol: optional(v.nullable(boundedInteger(1, GRID_COLUMNS))),
    colSpan: optional(v.nullable(boundedInteger(1, GRID_COLUMNS))),
    minHeight: optional(v.nullable(boundedNumber(GRID_ROW_HEIGHT, MAX_ROW_SPAN * GRID_ROW_HEIGHT))),
  }),
  v.transform(withoutAbsent),
) satisfies v.GenericSchema<unknown, ChannelReorderItem>;
