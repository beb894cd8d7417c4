/** The grid's measures: cards of at least CARD_MIN_WIDTH, rows of CARD_HEIGHT, GAP between. */
export const CARD_MIN_WIDTH = 180;
export const CARD_HEIGHT = 250;
export const GRID_GAP = 14;
/** From one row's top to the next one's. */
export const GRID_ROW = CARD_HEIGHT + GRID_GAP;

/** How many cards a row of the grid holds in a view `width` pixels wide: at least one. */
export const gridColumns = (width: number): number =>
  Math.max(1, Math.floor((width + GRID_GAP) / (CARD_MIN_WIDTH + GRID_GAP)));
