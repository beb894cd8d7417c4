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
