import type { ReactNode } from 'react';
import crescentUrl from '../../assets/theme-crescent.svg';
import tulipUrl from '../../assets/theme-tulip.svg';
import { BannerFamilyImage } from './BannerFamilyImage';
import { BannerMotif } from './BannerMotif';
import { BannerParticles } from './BannerParticles';
import { BannerShimmer } from './BannerShimmer';

const WHITE_SHEEN =
  'linear-gradient(100deg, transparent 30%, rgba(255,255,255,0.18) 50%, transparent 70%)';

/** The overlays of the thirteen seeded banner items, by item id. */
export const SEEDED_BANNERS: Readonly<Record<string, () => ReactNode>> = {
  'seed-banner-ember-rise': () => (
    <>
      <BannerShimmer
        gradient="linear-gradient(0deg, rgba(255,90,20,0.25), transparent 60%)"
        motion="wave"
      />
      <BannerParticles kind="ember" count={18} colour="#ffb347" />
    </>
  ),
  'seed-banner-starfall': () => (
    <>
      <BannerParticles kind="twinkle" count={24} colour="#ffffff" />
      <BannerParticles kind="shoot" count={4} colour="#dbeafe" />
    </>
  ),
  'seed-banner-crescent-night': () => (
    <>
      <BannerParticles kind="twinkle" count={20} colour="#fff7e0" />
      <BannerFamilyImage src={crescentUrl} side="left" opacity={0.16} />
    </>
  ),
  'seed-banner-bubble-lagoon': () => (
    <>
      <BannerShimmer
        gradient="linear-gradient(90deg, transparent, rgba(103,232,249,0.18), transparent)"
        motion="wave"
      />
      <BannerParticles kind="bubble" count={14} colour="rgba(186,230,253,0.7)" />
    </>
  ),
  'seed-banner-code-rain': () => <BannerParticles kind="glyph" count={22} colour="#4ade80" />,
  'seed-banner-pulse-lines': () => (
    <>
      <BannerParticles kind="line" count={7} colour="rgba(167,139,250,0.8)" />
      <BannerShimmer gradient={WHITE_SHEEN} />
    </>
  ),
  'seed-banner-aurora-veil': () => (
    <>
      <BannerShimmer
        gradient="linear-gradient(110deg, rgba(16,185,129,0.25), rgba(59,130,246,0.25), rgba(168,85,247,0.25), rgba(16,185,129,0.25))"
        motion="wave"
      />
      <BannerShimmer gradient={WHITE_SHEEN} opacity={0.7} />
    </>
  ),
  'seed-banner-ocean-wave': () => (
    <>
      <BannerMotif opacity={0.25} animated>
        <path d="M0 80 Q25 70 50 80 T100 80 T150 80 T200 80 V120 H0Z" fill="#7dd3fc" />
        <path d="M0 95 Q25 85 50 95 T100 95 T150 95 T200 95 V120 H0Z" fill="#38bdf8" />
      </BannerMotif>
      <BannerShimmer gradient={WHITE_SHEEN} opacity={0.6} />
    </>
  ),
  'seed-banner-mountain-dawn': () => (
    <>
      <BannerMotif opacity={0.22}>
        <path d="M0 120 L40 60 L70 90 L110 40 L150 85 L175 65 L200 90 V120Z" fill="#fde68a" />
        <path d="M0 120 L30 95 L60 110 L100 80 L140 105 L200 95 V120Z" fill="#f59e0b" />
      </BannerMotif>
      <BannerShimmer gradient="linear-gradient(90deg, transparent, rgba(253,230,138,0.25), transparent)" />
    </>
  ),
  'seed-banner-crimson-pride': () => (
    <>
      <BannerShimmer
        gradient="linear-gradient(90deg, rgba(227,10,23,0.3), rgba(255,255,255,0.12), rgba(227,10,23,0.3))"
        motion="wave"
      />
      <BannerFamilyImage src={crescentUrl} side="right" opacity={0.2} />
      <BannerFamilyImage src={tulipUrl} side="left" opacity={0.12} height="70%" />
    </>
  ),
  'seed-banner-tulip-garden': () => (
    <>
      <BannerMotif opacity={0.18} animated>
        {[20, 60, 100, 140, 180].map((x) => (
          <g key={x} fill="#fda4af">
            <path d={`M${x} 70 c-6 8-8 18 0 26 c8-8 6-18 0-26z`} />
            <rect x={x - 0.6} y={96} width={1.2} height={24} />
          </g>
        ))}
      </BannerMotif>
      <BannerFamilyImage src={tulipUrl} side="center" opacity={0.1} />
    </>
  ),
  'seed-banner-circuit': () => (
    <>
      <BannerMotif opacity={0.25}>
        <path
          d="M0 30 H60 V60 H120 V20 H200 M0 90 H40 V70 H150 V100 H200 M90 0 V40 M170 120 V80"
          stroke="#22d3ee"
          strokeWidth={0.8}
          fill="none"
        />
        {[
          [60, 30],
          [120, 60],
          [40, 90],
          [150, 70],
          [90, 40],
          [170, 80],
        ].map(([cx, cy]) => (
          <circle key={`${cx}-${cy}`} cx={cx} cy={cy} r={2} fill="#22d3ee" />
        ))}
      </BannerMotif>
      <BannerParticles kind="line" count={5} colour="rgba(34,211,238,0.7)" />
    </>
  ),
  'seed-banner-sakura-drift': () => (
    <>
      <BannerParticles kind="fall" count={18} colour="#f9a8d4" />
      <BannerShimmer
        gradient="linear-gradient(90deg, transparent, rgba(249,168,212,0.2), transparent)"
        motion="wave"
      />
    </>
  ),
};
