import { useEffect, useRef, useState } from 'react';
import { isHostRuntime } from '../host/host';
import { createProgressTracker } from './downloadProgress';
import { SPLASH_TEXT } from './updateTexts';
import { updaterHost } from './updaterHost';
import { useUpdaterStore } from './useUpdaterStore';

export type SplashPhase =
  'enter' | 'visible' | 'checking' | 'downloading' | 'installing' | 'launching' | 'exit';

/** Milliseconds of the splash's timeline. */
export const SPLASH_TIMES = {
  visible: 100,
  check: 1500,
  browserCheck: 1000,
  launch: 1200,
  installed: 1000,
  failed: 1500,
  exit: 700,
  textFade: 200,
} as const;

export interface SplashState {
  phase: SplashPhase;
  status: string;
  textVisible: boolean;
  /** -1 while no percentage is known. */
  progress: number;
}

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * The splash's course: it appears, checks for an update and, in the host, downloads and installs
 * one before anything else (the installer ends the process); otherwise it fades out and calls
 * `onComplete`. Only the two start timers are cancelled on unmount.
 */
export function useSplashTimeline(onComplete: () => void): SplashState {
  const [phase, setPhase] = useState<SplashPhase>('enter');
  const [status, setStatus] = useState('');
  const [textVisible, setTextVisible] = useState(false);
  const [progress, setProgress] = useState(-1);
  const complete = useRef(onComplete);
  useEffect(() => {
    complete.current = onComplete;
  }, [onComplete]);

  useEffect(() => {
    const changeStatus = (text: string) => {
      setTextVisible(false);
      setTimeout(() => {
        setStatus(text);
        setTextVisible(true);
      }, SPLASH_TIMES.textFade);
    };
    const releaseUpdates = () => useUpdaterStore.getState().setSplashOwnsUpdates(false);
    const launch = async (text: string, wait: number) => {
      changeStatus(text);
      setPhase('launching');
      releaseUpdates();
      await sleep(wait);
      setPhase('exit');
      await sleep(SPLASH_TIMES.exit);
      complete.current();
    };

    const run = async () => {
      setPhase('checking');
      changeStatus(SPLASH_TEXT.checking);
      if (!isHostRuntime) {
        await sleep(SPLASH_TIMES.browserCheck);
        return launch(SPLASH_TEXT.launching, SPLASH_TIMES.launch);
      }
      useUpdaterStore.getState().setSplashOwnsUpdates(true);
      try {
        const update = await updaterHost.check();
        if (!update) return await launch(SPLASH_TEXT.launching, SPLASH_TIMES.launch);
        setPhase('downloading');
        changeStatus(SPLASH_TEXT.downloading);
        setProgress(0);
        const track = createProgressTracker();
        await updaterHost.downloadAndInstall((event) => {
          const percent = track(event);
          if (percent !== null) setProgress(percent);
        });
        setPhase('installing');
        changeStatus(SPLASH_TEXT.installing);
        setProgress(100);
        await sleep(SPLASH_TIMES.installed);
        // The installer normally ends the process before this.
        await updaterHost.restart();
      } catch {
        await launch(SPLASH_TEXT.connectionError, SPLASH_TIMES.failed);
      }
    };

    const appear = setTimeout(() => setPhase('visible'), SPLASH_TIMES.visible);
    const start = setTimeout(() => void run(), SPLASH_TIMES.check);
    return () => {
      clearTimeout(appear);
      clearTimeout(start);
    };
  }, []);

  return { phase, status, textVisible, progress };
}
