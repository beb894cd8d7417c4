import { MAX_NAME, id, integerOr, listOr, textOr, v } from '../../shell/records/check';
import type { Booster, BoostStatus } from '../shopTypes';

/** The most boosts a count can show. */
const MAX_BOOSTS = 1_000_000;

const boosterSchema = v.object({
  userId: id(),
  username: textOr(MAX_NAME, ''),
  count: integerOr(0, MAX_BOOSTS, 0),
}) satisfies v.GenericSchema<unknown, Booster>;

/** A server's boosts: a level outside 0 to 3 is brought into it, missing parts are none. */
export const boostStatusSchema = v.object({
  level: integerOr(0, 3, 0),
  boostCount: integerOr(0, MAX_BOOSTS, 0),
  boosters: listOr(boosterSchema, [] as Booster[], 1000),
}) satisfies v.GenericSchema<unknown, BoostStatus>;
