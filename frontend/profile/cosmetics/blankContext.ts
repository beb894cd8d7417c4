// A 2D context that keeps nothing: the steps of a decoration between two of its pictures are
// drawn into it, so that its particles move on without a pixel being drawn. It answers what the
// effects read back (its transform, gradients to add stops to, a text's width) and drops the rest.

const blankGradient = { addColorStop() {} };

const READ_BACK: Record<string, (...args: never[]) => unknown> = {
  createLinearGradient: () => blankGradient,
  createRadialGradient: () => blankGradient,
  createConicGradient: () => blankGradient,
  createPattern: () => blankGradient,
  measureText: () => ({ width: 0 }),
  isPointInPath: () => false,
  isPointInStroke: () => false,
  getLineDash: () => [],
};

// Where the page has no 2D context to read the methods from.
const DRAWING_METHODS = [
  'save',
  'restore',
  'scale',
  'rotate',
  'translate',
  'transform',
  'clearRect',
  'fillRect',
  'strokeRect',
  'beginPath',
  'closePath',
  'moveTo',
  'lineTo',
  'bezierCurveTo',
  'quadraticCurveTo',
  'arc',
  'arcTo',
  'ellipse',
  'rect',
  'roundRect',
  'fill',
  'stroke',
  'clip',
  'fillText',
  'strokeText',
  'drawImage',
  'setLineDash',
  'putImageData',
];

interface Blank {
  context: CanvasRenderingContext2D;
  transform: { a: number; b: number; c: number; d: number; e: number; f: number };
}

let blank: Blank | null = null;

function makeBlank(): Blank {
  const transform = { a: 1, b: 0, c: 0, d: 1, e: 0, f: 0 };
  const target: Record<string, unknown> = {
    setTransform(a: number, b: number, c: number, d: number, e: number, f: number) {
      Object.assign(transform, { a, b, c, d, e, f });
    },
    resetTransform() {
      Object.assign(transform, { a: 1, b: 0, c: 0, d: 1, e: 0, f: 0 });
    },
    getTransform: () => ({ ...transform }),
    ...READ_BACK,
  };
  const prototype =
    typeof CanvasRenderingContext2D === 'undefined' ? null : CanvasRenderingContext2D.prototype;
  const names = prototype ? Object.getOwnPropertyNames(prototype) : DRAWING_METHODS;
  for (const name of names) {
    if (name in target || name === 'constructor') continue;
    // Methods do nothing; settings (fill style, line width, ...) are kept as plain fields.
    const method: unknown = prototype
      ? Object.getOwnPropertyDescriptor(prototype, name)?.value
      : () => undefined;
    if (typeof method === 'function') target[name] = () => undefined;
  }
  return { context: target as unknown as CanvasRenderingContext2D, transform };
}

/** The context that keeps nothing, its transform scaled by the device pixel `ratio`. */
export function blankContext(ratio: number): CanvasRenderingContext2D {
  blank ??= makeBlank();
  blank.context.setTransform(ratio, 0, 0, ratio, 0, 0);
  return blank.context;
}
