import { useEffect, useRef } from 'react';
import { CLOCKED_FRAME_CLASS, clockFrame, isClockedFrame } from './cosmetics/frameClock';
import './cosmetics/channelFrames.css';

const FRAME_CLASSES: Readonly<Record<string, string>> = {
  ice: 'channel-frame-ice',
  fire: 'channel-frame-fire',
  velm: 'channel-frame-velm',
  electric: 'channel-frame-electric',
  nature: 'channel-frame-nature',
  cosmic: 'channel-frame-cosmic',
};

/** The CSS class of a channel frame effect; empty for any other value. */
export function getChannelFrameClass(frameEffect: string | null | undefined): string {
  if (!frameEffect || !Object.prototype.hasOwnProperty.call(FRAME_CLASSES, frameEffect)) return '';
  return FRAME_CLASSES[frameEffect] ?? '';
}

/**
 * The class of a channel frame and the ref to put on the framed element: the frames whose ring
 * slides a gradient move it on the page's decoration clock while the element shows.
 */
export function useChannelFrame<T extends HTMLElement>(frameEffect: string | null | undefined) {
  const ref = useRef<T>(null);
  const clocked = isClockedFrame(frameEffect) ? frameEffect : null;
  const frameClass = getChannelFrameClass(frameEffect);
  const className = clocked ? `${frameClass} ${CLOCKED_FRAME_CLASS}` : frameClass;
  useEffect(() => {
    const element = ref.current;
    if (!element || !clocked) return;
    return clockFrame(element, clocked);
  }, [clocked]);
  return [ref, className] as const;
}
