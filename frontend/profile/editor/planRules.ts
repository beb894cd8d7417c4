import { PLAN_LIMITS, PLAN_NAMES, PLAN_ORDER, type SubscriptionPlan } from '../../shop/plans';
import { AVATAR_TYPES, GIF_TYPE } from './profileRules';

/** The avatar types a plan allows: JPEG and PNG, and GIF where animated avatars are. */
export function avatarTypesFor(plan: SubscriptionPlan): readonly string[] {
  return PLAN_LIMITS[plan].animatedAvatar ? [...AVATAR_TYPES, GIF_TYPE] : AVATAR_TYPES;
}

/** The name of the lowest plan that allows animated avatars. */
export function lowestAnimatedAvatarPlan(): string {
  const plan = PLAN_ORDER.find((p) => PLAN_LIMITS[p].animatedAvatar) ?? 'ORBELS_ULTRA';
  return PLAN_NAMES[plan];
}

/** Whether a plan may upload a banner photo. */
export const allowsBannerPhoto = (plan: SubscriptionPlan) => PLAN_LIMITS[plan].profileBanner;
