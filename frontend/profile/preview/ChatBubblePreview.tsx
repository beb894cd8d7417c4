import type { StyleConfig } from '../cosmetics/types';
import { DecoratedAvatar } from '../DecoratedAvatar';
import { usePreviewKeyframes } from './previewKeyframes';

export interface ChatBubblePreviewProps {
  config: StyleConfig;
  avatarUrl: string | null | undefined;
  name: string;
  large: boolean;
}

/** A short exchange with a teammate, the viewer's own line in the item's bubble. */
export function ChatBubblePreview({ config, avatarUrl, name, large }: ChatBubblePreviewProps) {
  usePreviewKeyframes();
  const background = config.background || 'rgba(255,255,255,0.1)';
  const moving = background.includes('gradient');
  const fontSize = large ? 11 : 9;
  return (
    <div className="item-preview__chat" style={{ fontSize }}>
      <div className="item-preview__chat-line">
        <span className="item-preview__chat-name">Takim Arkadasi</span>
        <span className="item-preview__chat-bubble item-preview__chat-bubble--theirs">
          Maca hazir misin?
        </span>
      </div>
      <div className="item-preview__typing" aria-hidden="true">
        {[0, 0.2, 0.4].map((delay) => (
          <span key={delay} style={{ animation: `shop-typing-dot 1s ${delay}s infinite` }} />
        ))}
      </div>
      <div className="item-preview__chat-line item-preview__chat-line--own">
        <span className="item-preview__chat-name item-preview__chat-name--own">{name}</span>
        <span className="item-preview__chat-own">
          <span
            className="item-preview__chat-bubble"
            data-bubble="own"
            style={{
              background,
              border: config.border || 'none',
              borderRadius: config.borderRadius || '12px',
              color: config.textColor || '#fff',
              backgroundSize: moving ? '200% 200%' : undefined,
              animation: moving
                ? 'shop-bubble-in 0.4s ease-out, shop-gradient-shift 4s ease infinite'
                : 'shop-bubble-in 0.4s ease-out',
            }}
          >
            Hazirim, hadi gidelim! 🎮
          </span>
          <DecoratedAvatar src={avatarUrl} alt={name} size="xs" />
        </span>
      </div>
    </div>
  );
}
