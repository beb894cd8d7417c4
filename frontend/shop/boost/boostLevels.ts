import type { MediaLimits } from '../plans';
import type { BoostStatus } from '../shopTypes';

/** What a server gets at each boost level; sizes in megabytes, bit rates in kbit/s. */
export interface BoostLevel extends MediaLimits {
  level: number;
  requiredBoosts: number;
  monthlyUploadBonusMB: number;
}

const level = (
  values: [
    number,
    number,
    number,
    number,
    number,
    number,
    number,
    number,
    number,
    number,
    number,
    number,
  ],
): BoostLevel => {
  const [l, required, members, upload, ssW, ssH, ssFps, vW, vH, vFps, audio, bonus] = values;
  return {
    level: l,
    requiredBoosts: required,
    maxMembers: members,
    maxUploadSizeMB: upload,
    screenShareMaxWidth: ssW,
    screenShareMaxHeight: ssH,
    screenShareMaxFps: ssFps,
    videoMaxWidth: vW,
    videoMaxHeight: vH,
    videoMaxFps: vFps,
    audioBitrateKbps: audio,
    monthlyUploadBonusMB: bonus,
  };
};

export const BOOST_LEVELS: readonly BoostLevel[] = [
  level([0, 0, 20, 10, 854, 480, 30, 640, 360, 30, 64, 0]),
  level([1, 3, 50, 25, 1280, 720, 30, 854, 480, 30, 80, 200]),
  level([2, 7, 100, 50, 1920, 1080, 30, 1280, 720, 30, 96, 500]),
  level([3, 15, 500, 100, 1920, 1080, 60, 1920, 1080, 30, 128, 1500]),
];

const LEVEL_ZERO = BOOST_LEVELS[0]!;
const byLevel = (n: number) => BOOST_LEVELS.find((entry) => entry.level === n);

/** How far a server is toward its next level, from its status (absent until loaded). */
export interface BoostProgress {
  current: BoostLevel;
  next: BoostLevel | undefined;
  /** 0 to 100. */
  percent: number;
  /** The values of the progress text. */
  count: number;
  required: number;
  target: number;
}

export function boostProgress(status: BoostStatus | null): BoostProgress {
  const current = (status && byLevel(status.level)) || LEVEL_ZERO;
  const next = status ? byLevel(status.level + 1) : byLevel(1);
  let percent = 0;
  if (status && next) {
    const span = next.requiredBoosts - current.requiredBoosts;
    percent = span > 0 ? ((status.boostCount - current.requiredBoosts) / span) * 100 : 100;
  } else if (status) {
    percent = 100;
  }
  return {
    current,
    next,
    percent: Math.min(100, Math.max(0, percent)),
    count: status?.boostCount ?? 0,
    required: (next ?? current).requiredBoosts,
    target: (next ?? current).level,
  };
}

/** The screen-share resolution, with the frame rate only when above 30. */
export const screenShareText = (entry: BoostLevel) =>
  `${entry.screenShareMaxWidth}x${entry.screenShareMaxHeight}` +
  (entry.screenShareMaxFps > 30 ? ` ${entry.screenShareMaxFps}fps` : '');
