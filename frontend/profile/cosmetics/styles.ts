import type { CSSProperties } from 'react';

/** The drawing parameters of a chat bubble item; string values are CSS values used as they are. */
interface ChatBubbleConfig {
  background?: string;
  border?: string;
  borderRadius?: string;
  textColor?: string;
}

const text = (value: unknown): value is string => typeof value === 'string' && value !== '';

/** The style of a message drawn inside the author's equipped chat bubble; empty without one. */
export function getChatBubbleStyle(config: ChatBubbleConfig | null | undefined): CSSProperties {
  const style: CSSProperties = {};
  if (!config) return style;
  if (text(config.background)) style.background = config.background;
  if (text(config.border)) style.border = config.border;
  if (text(config.borderRadius)) style.borderRadius = config.borderRadius;
  if (text(config.textColor)) style.color = config.textColor;
  return style;
}
