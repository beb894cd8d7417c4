import { useEffect, useRef } from 'react';
import { hostCanvas } from '../cosmetics/canvasHost';
import type { StyleConfig } from '../cosmetics/types';
import { nameColorLook, nameColours, withAlpha } from './nameColours';
import { usePreviewKeyframes } from './previewKeyframes';
import { PreviewGlow } from './PreviewGlow';

export interface AnimatedNameColorProps {
  config: StyleConfig;
  legendary: boolean;
  name: string;
  large: boolean;
}

const TAU = Math.PI * 2;

interface Mote {
  x: number;
  y: number;
  rise: number;
  drift: number;
  phase: number;
  r: number;
}

const makeMotes = (n: number): Mote[] =>
  Array.from({ length: n }, () => ({
    x: Math.random(),
    y: Math.random(),
    rise: (0.2 + Math.random() * 0.4) * 0.003,
    drift: (Math.random() * 2 - 1) * 0.00015,
    phase: Math.random() * TAU,
    r: 1 + Math.random(),
  }));

const sheen = (alpha: number) =>
  `linear-gradient(45deg, transparent 35%, rgba(255,255,255,${alpha}) 50%, transparent 65%)`;

/**
 * The EPIC and LEGENDARY name colours: rising motes on a canvas and a fill of the name that
 * moves every frame, with a white sheen sweeping across it.
 */
export function AnimatedNameColor({ config, legendary, name, large }: AnimatedNameColorProps) {
  usePreviewKeyframes();
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const nameRef = useRef<HTMLSpanElement>(null);
  const look = nameColorLook(config, legendary ? 'LEGENDARY' : 'EPIC');
  const { list } = nameColours(config);
  const fillColours = legendary ? look.colours : list;
  const [a, b] = look.colours as [string, string];
  const hue = (config.animation ?? '').includes('hue-rotate');
  const sheenAlpha = legendary ? 0.15 : 0.12;
  const key = `${fillColours.join(',')}|${hue}|${legendary}`;

  useEffect(() => {
    const canvas = canvasRef.current;
    const label = nameRef.current;
    if (!canvas || !label) return;
    const colours = key.split('|')[0]?.split(',') ?? [a];
    const motes = makeMotes(legendary ? 15 : 8);
    const peak = legendary ? 0.18 : 0.15;
    return hostCanvas(
      canvas,
      {
        draw: (ctx, w, h, t) => {
          const ms = t * 1000;
          for (const m of motes) {
            m.y -= m.rise;
            m.x += m.drift;
            if (m.y < 0) m.y += 1;
            if (m.x < 0) m.x += 1;
            else if (m.x > 1) m.x -= 1;
            const colour = hue
              ? `hsl(${(0.04 * ms + 57 * m.phase) % 360},85%,65%)`
              : legendary
                ? (colours[Math.floor((m.phase / TAU) * colours.length)] ?? a)
                : a;
            ctx.globalAlpha = 0.05 + peak * Math.max(0, Math.sin(1.5 * t + m.phase));
            ctx.fillStyle = colour;
            ctx.beginPath();
            ctx.arc(m.x * w, m.y * h, m.r, 0, TAU);
            ctx.fill();
          }
          const h0 = (0.04 * ms) % 360;
          const fill = hue
            ? `linear-gradient(90deg, hsl(${h0},85%,65%), hsl(${h0 + 120},85%,65%), hsl(${h0 + 240},85%,65%))`
            : `linear-gradient(${90 + 20 * Math.sin(0.8 * t)}deg, ${colours.join(', ')})`;
          label.style.backgroundImage = `${sheen(sheenAlpha)}, ${fill}`;
        },
      },
      'page',
    );
  }, [key, a, hue, legendary, sheenAlpha]);

  const firstFill = config.gradient || `linear-gradient(90deg, ${a}, ${b})`;
  return (
    <div
      className="item-preview__center"
      style={{
        background: look.background,
        border: legendary ? `1px solid ${withAlpha(a, 0.25)}` : undefined,
      }}
    >
      {legendary ? (
        <>
          <PreviewGlow
            colour={a}
            alpha={0.18}
            size={80}
            blur={20}
            place={{ top: 0, left: '10%' }}
          />
          <PreviewGlow
            colour={b}
            alpha={0.18}
            size={80}
            blur={20}
            place={{ bottom: 0, right: '10%' }}
          />
          <PreviewGlow
            colour={a}
            alpha={0.1}
            size={80}
            blur={25}
            place={{ left: '50%', top: '50%', transform: 'translate(-50%, -50%)' }}
          />
        </>
      ) : (
        <>
          <PreviewGlow
            colour={a}
            alpha={0.12}
            size={70}
            blur={20}
            place={{ top: 0, left: '20%' }}
          />
          <PreviewGlow
            colour={a}
            alpha={0.12}
            size={70}
            blur={20}
            place={{ bottom: 0, right: '20%' }}
          />
        </>
      )}
      <canvas ref={canvasRef} className="cosmetic-canvas" aria-hidden="true" />
      <span
        ref={nameRef}
        className="item-preview__name item-preview__name--filled item-preview__name--sheen"
        style={{
          fontSize: (large ? 22 : 16) + (legendary ? 2 : 0),
          fontWeight: legendary ? 800 : 700,
          backgroundImage: `${sheen(sheenAlpha)}, ${firstFill}`,
          filter: `drop-shadow(0 0 ${legendary ? 14 : 10}px ${withAlpha(a, legendary ? 0.55 : 0.5)})`,
        }}
      >
        {name}
      </span>
    </div>
  );
}
