import { userSummarySchema } from '../session/records';
import {
  MAX_ID,
  MAX_ITEMS,
  MAX_LABEL,
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  boundedInteger,
  boundedNumber,
  id,
  integerOr,
  isoDateOr,
  listOf,
  listOr,
  mapOf,
  nullable,
  numberOr,
  oneOf,
  optional,
  text,
  textOr,
  object,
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
import { GRID_COLUMNS, MAX_CARD_HEIGHT, MAX_GRID_ROW } from './dashboard/grid';

/** The widest ordering number a list takes; positions beyond it sort as if at the end. */
export const MAX_POSITION = 1_000_000;

const channelTypes = CHANNEL_TYPES as readonly [Channel['type'], ...Channel['type'][]];
const position = () => boundedNumber(-MAX_POSITION, MAX_POSITION);
const positionOr = () => numberOr(-MAX_POSITION, MAX_POSITION, 0);
const colour = () => nullable(text(MAX_LABEL));

/** A card's fixed cell, its span and its height, bounded to what the dashboard grid draws. */
const gridFields = {
  gridRow: nullable(boundedInteger(1, MAX_GRID_ROW)),
  gridCol: nullable(boundedInteger(1, GRID_COLUMNS)),
  colSpan: nullable(boundedInteger(1, GRID_COLUMNS)),
  minHeight: nullable(boundedNumber(0, MAX_CARD_HEIGHT)),
};

export const serverSchema = object({
  id: id(),
  name: text(MAX_NAME),
  description: nullable(text(MAX_TEXT)),
  iconUrl: nullable(text(MAX_URL)),
  ownerId: id(),
  inviteCode: nullable(text(MAX_ID)),
  memberCount: integerOr(0, Number.MAX_SAFE_INTEGER, 0),
  isPublic: optional(v.boolean()),
  boostLevel: optional(boundedInteger(0, 3)),
  boostCount: optional(boundedInteger(0, Number.MAX_SAFE_INTEGER)),
  customBackgroundUrl: nullable(text(MAX_URL)),
  customBackgroundSize: nullable(boundedNumber(50, 200)),
  activeBackgroundId: nullable(text(MAX_ID)),
  activeChannelFrameId: nullable(text(MAX_ID)),
  createdAt: isoDateOr(''),
}) satisfies v.GenericSchema<unknown, Server>;

export const roleSchema = object({
  id: id(),
  name: text(MAX_NAME),
  color: textOr(MAX_LABEL, ''),
  position: positionOr(),
  permissions: v.fallback(v.optional(mapOf(v.boolean(), 64), {}), {}),
  isDefault: optional(v.boolean()),
}) satisfies v.GenericSchema<unknown, Role>;

export const serverMemberSchema = object({
  id: id(),
  userId: id(),
  nickname: nullable(text(MAX_NAME)),
  user: optional(userSummarySchema),
  roles: listOr(roleSchema, []),
}) satisfies v.GenericSchema<unknown, ServerMember>;

export const categorySchema = object({
  id: id(),
  name: text(MAX_NAME),
  color: colour(),
  position: positionOr(),
}) satisfies v.GenericSchema<unknown, Category>;

/** A channel: ids, a name and a known type are required; a type of no known kind is "TEXT". */
export const channelSchema = object({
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
 * A change to a channel as the realtime connection announces it: the whole record or only the
 * fields that changed, always with the id. Only the fields it carries well formed are kept (a
 * present null is kept: it clears the field), so merging it never resets a field it left out,
 * and a type of no known kind leaves the stored type as it was.
 */
export const channelChangeSchema = v.pipe(
  object({
    id: id(),
    serverId: optional(id()),
    name: optional(text(MAX_NAME)),
    type: optional(v.picklist(channelTypes)),
    topic: optional(v.nullable(text(MAX_TEXT))),
    icon: optional(v.nullable(text(MAX_LABEL))),
    categoryId: optional(v.nullable(id())),
    category: optional(v.nullable(categorySchema)),
    position: optional(position()),
    gridRow: optional(v.nullable(boundedInteger(1, MAX_GRID_ROW))),
    gridCol: optional(v.nullable(boundedInteger(1, GRID_COLUMNS))),
    colSpan: optional(v.nullable(boundedInteger(1, GRID_COLUMNS))),
    minHeight: optional(v.nullable(boundedNumber(0, MAX_CARD_HEIGHT))),
    cardColor: optional(v.nullable(text(MAX_LABEL))),
    textColor: optional(v.nullable(text(MAX_LABEL))),
    frameEffect: optional(v.nullable(text(MAX_LABEL))),
  }),
  v.transform(withoutAbsent),
) satisfies v.GenericSchema<unknown, Partial<Channel> & { id: string }>;

/**
 * One item of a channel reorder: an id and a position; each other field only when present and
 * well formed (a present null is kept: it clears the cell or detaches the category).
 */
export const channelReorderItemSchema = v.pipe(
  object({
    id: id(),
    position: position(),
    categoryId: optional(v.nullable(id())),
    gridRow: optional(v.nullable(boundedInteger(1, MAX_GRID_ROW))),
    gridCol: optional(v.nullable(boundedInteger(1, GRID_COLUMNS))),
    colSpan: optional(v.nullable(boundedInteger(1, GRID_COLUMNS))),
    minHeight: optional(v.nullable(boundedNumber(0, MAX_CARD_HEIGHT))),
  }),
  v.transform(withoutAbsent),
) satisfies v.GenericSchema<unknown, ChannelReorderItem>;

/** The most channels one reorder names. */
export const MAX_REORDER_ITEMS = 1000;

const serverEvent = <E extends v.ObjectEntries>(entries: E) =>
  object({ serverId: id(), ...entries });

/** The server events, each naming the server whose list it changes. */
export const channelEventSchema = serverEvent({ channel: channelSchema });
export const channelChangedEventSchema = serverEvent({ channel: channelChangeSchema });
export const channelDeletedEventSchema = serverEvent({ channelId: id() });
export const channelsReorderedEventSchema = serverEvent({
  updates: listOf(channelReorderItemSchema, MAX_REORDER_ITEMS),
});
export const categoryEventSchema = serverEvent({ category: categorySchema });
export const categoryDeletedEventSchema = serverEvent({ categoryId: id() });

/** A list of user ids, as voice channel occupancy comes; other items are left out. */
export const userIdsSchema = listOf(id(), MAX_ITEMS);
