import type { StyleConfig } from '../cosmetics/types';
import { AnimatedNameColor } from './AnimatedNameColor';
import { nameColorLook, nameColours, withAlpha } from './nameColours';
import { PreviewGlow } from './PreviewGlow';

export interface NameColorPreviewProps {
  config: StyleConfig;
  rarity: string;
  name: string;
  large: boolean;
}

const MIDDLE = { left: '50%', top: '50%', transform: 'translate(-50%, -50%)' };

/** The viewer's name in the item's colour, dressed by the item's rarity. */
export function NameColorPreview({ config, rarity, name, large }: NameColorPreviewProps) {
  if (rarity === 'EPIC' || rarity === 'LEGENDARY') {
    return (
      <AnimatedNameColor
        config={config}
        legendary={rarity === 'LEGENDARY'}
        name={name}
        large={large}
      />
    );
  }
  const look = nameColorLook(config, rarity);
  const fontSize = large ? 22 : 16;
  if (rarity === 'RARE') {
    const [a, b] = look.colours as [string, string];
    return (
      <div className="item-preview__center" style={{ background: look.background }}>
        <PreviewGlow colour={a} alpha={0.15} size={70} blur={25} place={{ left: 0, top: 0 }} />
        <PreviewGlow colour={b} alpha={0.15} size={70} blur={25} place={{ right: 0, bottom: 0 }} />
        <span
          className="item-preview__name item-preview__name--filled"
          style={{
            fontSize,
            backgroundImage: config.gradient || `linear-gradient(90deg, ${a}, ${b})`,
            filter: `drop-shadow(0 0 10px ${withAlpha(a, 0.5)})`,
          }}
        >
          {name}
        </span>
      </div>
    );
  }
  const { main } = nameColours(config);
  return (
    <div className="item-preview__center" style={{ background: look.background }}>
      <PreviewGlow colour={main} alpha={0.15} size={100} blur={10} place={MIDDLE} />
      <span
        className="item-preview__name"
        style={{ fontSize, color: main, textShadow: `0 0 14px ${withAlpha(main, 0.4)}` }}
      >
        {name}
      </span>
    </div>
  );
}
