import clsx from 'clsx';
import type { CSSProperties } from 'react';
import { SplashArt } from './SplashArt';
import { useSplashTimeline } from './useSplashTimeline';
import './splash.css';
import iconUrl from '../assets/icon.png';

export interface SplashScreenProps {
  onComplete: () => void;
}

/** The start-up splash over everything: checks for an update and installs it before the app. */
export function SplashScreen({ onComplete }: SplashScreenProps) {
  const { phase, status, textVisible, progress } = useSplashTimeline(onComplete);
  const known = progress >= 0;
  return (
    <div className={clsx('splash', `splash--${phase}`)} data-splash={phase}>
      <SplashArt />
      <div className="splash__center">
        <div className="splash__emblem">
          <div className="splash__orbit" aria-hidden="true">
            {Array.from({ length: 6 }, (_, i) => (
              <span key={i} className="splash__orbit-dot" style={{ '--i': i } as CSSProperties} />
            ))}
          </div>
          <img className="splash__icon" src={iconUrl} alt="" width={112} height={112} />
        </div>
        <p className="splash__title">BRIVAN</p>
        <div
          className={clsx('splash__bar', !known && 'splash__bar--shimmer')}
          role="progressbar"
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={known ? progress : undefined}
        >
          {known && <div className="splash__bar-fill" style={{ width: `${progress}%` }} />}
        </div>
        <p
          className={clsx('splash__status', textVisible && 'splash__status--visible')}
          role="status"
        >
          {status}
        </p>
        {phase === 'downloading' && known && <p className="splash__percent">%{progress}</p>}
      </div>
    </div>
  );
}
