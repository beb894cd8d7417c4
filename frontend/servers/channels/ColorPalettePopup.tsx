import { useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { useDismiss } from '../../shell/ui/useDismiss';
import { CARD_COLORS } from './channelTables';

export interface ColorPalettePopupProps {
  x: number;
  y: number;
  current?: string | null;
  /** A colour, or null for none. */
  onSelect: (color: string | null) => void;
  onClose: () => void;
}

const EDGE = 4;

/** The card colours at a point, kept 4 px inside the window; "Sıfırla" chooses none. */
export function ColorPalettePopup({ x, y, current, onSelect, onClose }: ColorPalettePopupProps) {
  const ref = useRef<HTMLDivElement>(null);
  const [at, setAt] = useState<{ left: number; top: number } | null>(null);

  useLayoutEffect(() => {
    const rect = ref.current?.getBoundingClientRect();
    if (!rect) return;
    setAt({
      left: Math.max(0, Math.min(x, window.innerWidth - rect.width - EDGE)),
      top: Math.max(0, Math.min(y, window.innerHeight - rect.height - EDGE)),
    });
  }, [x, y]);

  useDismiss([ref], onClose);

  return createPortal(
    <div
      ref={ref}
      className="color-palette"
      role="dialog"
      aria-label="Colours"
      style={{ left: at?.left ?? x, top: at?.top ?? y, visibility: at ? undefined : 'hidden' }}
    >
      <div className="color-palette__swatches">
        {CARD_COLORS.map((color) => {
          const chosen = current?.toLowerCase() === color;
          return (
            <button
              key={color}
              type="button"
              aria-label={color}
              aria-pressed={chosen}
              className="color-palette__swatch"
              style={{
                background: color,
                ...(chosen ? { borderColor: '#fff', boxShadow: `0 0 8px ${color}` } : {}),
              }}
              onClick={() => onSelect(color)}
            />
          );
        })}
      </div>
      <button type="button" className="color-palette__reset" onClick={() => onSelect(null)}>
        Sıfırla
      </button>
    </div>,
    document.body,
  );
}
