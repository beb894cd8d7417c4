import { tileBackground, tileOf } from './itemTypeTiles';

export interface TypeTileProps {
  type: string;
  large: boolean;
}

export function TypeTile({ type, large }: TypeTileProps) {
  const tile = tileOf(type);
  return (
    <div
      className="item-preview__tile"
      style={{ background: tileBackground(tile) }}
      data-tile={tile.label}
    >
      <span className="item-preview__tile-emoji" style={{ fontSize: large ? 48 : 30 }}>
        {tile.emoji}
      </span>
      <span className="item-preview__tile-label">{tile.label}</span>
    </div>
  );
}
