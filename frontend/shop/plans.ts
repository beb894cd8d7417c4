// The subscription tiers, what each allows, and the Velm packages: constants of the main bundle.

export type SubscriptionPlan = 'FREE' | 'ORBELS' | 'ORBELS_PRO' | 'ORBELS_ULTRA';

/** The tiers from lowest to highest. */
export const PLAN_ORDER: readonly SubscriptionPlan[] = [
  'FREE',
  'ORBELS',
  'ORBELS_PRO',
  'ORBELS_ULTRA',
];

export const PAID_PLANS: readonly SubscriptionPlan[] = ['ORBELS', 'ORBELS_PRO', 'ORBELS_ULTRA'];

export function isSubscriptionPlan(value: unknown): value is SubscriptionPlan {
  return typeof value === 'string' && (PLAN_ORDER as readonly string[]).includes(value);
}

/** The tier's position, FREE 0 to ORBELS_ULTRA 3; anything else ranks 0. */
export function planRank(plan: unknown): number {
  return Math.max(0, PLAN_ORDER.indexOf(plan as SubscriptionPlan));
}

/** The member, upload and stream limits a tier or a server's boost level sets. */
export interface MediaLimits {
  maxMembers: number;
  /** In megabytes. */
  maxUploadSizeMB: number;
  screenShareMaxWidth: number;
  screenShareMaxHeight: number;
  screenShareMaxFps: number;
  videoMaxWidth: number;
  videoMaxHeight: number;
  videoMaxFps: number;
  audioBitrateKbps: number;
}

/** What one tier allows. −1 means unlimited; sizes in megabytes; the price in kuruş a month. */
export interface PlanLimits extends MediaLimits {
  maxOwnedServers: number;
  maxJoinedServers: number;
  audioStereo: boolean;
  coachingPerDay: number;
  matchHistoryLimit: number;
  maxChannels: number;
  freeBoosts: number;
  maxBoostsPerServer: number;
  boostDiscountPercent: number;
  shopDiscountPercent: number;
  monthlyVelms: number;
  animatedAvatar: boolean;
  profileBanner: boolean;
  dailyUploadLimitMB: number;
  monthlyUploadLimitMB: number;
  priceKurus: number;
  maxServerEmojis: number;
  maxServerStickers: number;
  canUseAnimatedStickers: boolean;
}

export const UNLIMITED = -1;

export const PLAN_LIMITS: Readonly<Record<SubscriptionPlan, Readonly<PlanLimits>>> = {
  FREE: {
    maxOwnedServers: 5,
    maxJoinedServers: 10,
    maxMembers: 20,
    maxUploadSizeMB: 5,
    screenShareMaxWidth: 1920,
    screenShareMaxHeight: 1080,
    screenShareMaxFps: 30,
    videoMaxWidth: 640,
    videoMaxHeight: 360,
    videoMaxFps: 30,
    audioBitrateKbps: 64,
    audioStereo: false,
    coachingPerDay: 0,
    matchHistoryLimit: 10,
    maxChannels: 10,
    freeBoosts: 0,
    maxBoostsPerServer: 0,
    boostDiscountPercent: 0,
    shopDiscountPercent: 0,
    monthlyVelms: 0,
    animatedAvatar: false,
    profileBanner: false,
    dailyUploadLimitMB: 50,
    monthlyUploadLimitMB: 150,
    priceKurus: 0,
    maxServerEmojis: 10,
    maxServerStickers: 5,
    canUseAnimatedStickers: false,
  },
  ORBELS: {
    maxOwnedServers: 10,
    maxJoinedServers: 25,
    maxMembers: 50,
    maxUploadSizeMB: 20,
    screenShareMaxWidth: 1920,
    screenShareMaxHeight: 1080,
    screenShareMaxFps: 30,
    videoMaxWidth: 854,
    videoMaxHeight: 480,
    videoMaxFps: 30,
    audioBitrateKbps: 80,
    audioStereo: false,
    coachingPerDay: 3,
    matchHistoryLimit: 50,
    maxChannels: 25,
    freeBoosts: 0,
    maxBoostsPerServer: 1,
    boostDiscountPercent: 10,
    shopDiscountPercent: 5,
    monthlyVelms: 100,
    animatedAvatar: true,
    profileBanner: false,
    dailyUploadLimitMB: 200,
    monthlyUploadLimitMB: 300,
    priceKurus: 5999,
    maxServerEmojis: 25,
    maxServerStickers: 15,
    canUseAnimatedStickers: false,
  },
  ORBELS_PRO: {
    maxOwnedServers: 15,
    maxJoinedServers: 50,
    maxMembers: 100,
    maxUploadSizeMB: 50,
    screenShareMaxWidth: 1920,
    screenShareMaxHeight: 1080,
    screenShareMaxFps: 30,
    videoMaxWidth: 1280,
    videoMaxHeight: 720,
    videoMaxFps: 30,
    audioBitrateKbps: 96,
    audioStereo: false,
    coachingPerDay: 10,
    matchHistoryLimit: 100,
    maxChannels: 50,
    freeBoosts: 1,
    maxBoostsPerServer: 2,
    boostDiscountPercent: 20,
    shopDiscountPercent: 15,
    monthlyVelms: 500,
    animatedAvatar: true,
    profileBanner: true,
    dailyUploadLimitMB: 500,
    monthlyUploadLimitMB: 500,
    priceKurus: 11999,
    maxServerEmojis: 50,
    maxServerStickers: 30,
    canUseAnimatedStickers: true,
  },
  ORBELS_ULTRA: {
    maxOwnedServers: 25,
    maxJoinedServers: 100,
    maxMembers: 200,
    maxUploadSizeMB: 100,
    screenShareMaxWidth: 1920,
    screenShareMaxHeight: 1080,
    screenShareMaxFps: 30,
    videoMaxWidth: 1920,
    videoMaxHeight: 1080,
    videoMaxFps: 30,
    audioBitrateKbps: 128,
    audioStereo: false,
    coachingPerDay: UNLIMITED,
    matchHistoryLimit: UNLIMITED,
    maxChannels: 100,
    freeBoosts: 2,
    maxBoostsPerServer: 5,
    boostDiscountPercent: 30,
    shopDiscountPercent: 25,
    monthlyVelms: 1500,
    animatedAvatar: true,
    profileBanner: true,
    dailyUploadLimitMB: 1024,
    monthlyUploadLimitMB: 1024,
    priceKurus: 19999,
    maxServerEmojis: 100,
    maxServerStickers: 60,
    canUseAnimatedStickers: true,
  },
};

export const PLAN_NAMES: Readonly<Record<SubscriptionPlan, string>> = {
  FREE: 'Ücretsiz',
  ORBELS: 'Orbels',
  ORBELS_PRO: 'Orbels Pro',
  ORBELS_ULTRA: 'Orbels Ultra',
};

/** The tier's display name, or the raw value for one the table lacks. */
export function planName(plan: string): string {
  return isSubscriptionPlan(plan) ? PLAN_NAMES[plan] : plan;
}

/** Badge styles where a user's tier is shown (classes of planBadge.css, which the badge loads). */
export const PLAN_BADGE_CLASSES: Readonly<Record<SubscriptionPlan, string>> = {
  FREE: 'plan-badge plan-badge--free',
  ORBELS: 'plan-badge plan-badge--orbels',
  ORBELS_PRO: 'plan-badge plan-badge--pro',
  ORBELS_ULTRA: 'plan-badge plan-badge--ultra',
};

/** A kuruş amount as lira: "₺" and two decimals with a point (5999 reads ₺59.99). */
export function formatPrice(kurus: number): string {
  return `₺${(kurus / 100).toFixed(2)}`;
}

export interface VelmPackage {
  id: string;
  velmAmount: number;
  priceKurus: number;
  label: string;
}

export const VELM_PACKAGES: readonly VelmPackage[] = [
  { id: 'velm_100', velmAmount: 100, priceKurus: 2500, label: '100 Velm' },
  { id: 'velm_500', velmAmount: 500, priceKurus: 11250, label: '500 Velm' },
  { id: 'velm_1000', velmAmount: 1000, priceKurus: 20000, label: '1000 Velm' },
];

const VELM_CHECKOUT_KEYS: Readonly<Record<string, string>> = {
  velm_100: 'VELM_100',
  velm_500: 'VELM_500',
  velm_1000: 'VELM_1000',
};

/** The checkout key of a package; an id the table lacks is sent in upper case. */
export function velmCheckoutKey(packageId: string): string {
  return VELM_CHECKOUT_KEYS[packageId] ?? packageId.toUpperCase();
}

export type { PendingPlanChange, PlanChangeResult, Subscription } from './subscriptionTypes';
