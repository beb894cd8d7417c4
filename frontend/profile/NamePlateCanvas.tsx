export interface NamePlateCanvasProps {
  plateType: string;
  className?: string;
}

/** Stands in for the animated plate drawn behind a row. */
export function NamePlateCanvas({ className }: NamePlateCanvasProps) {
  return <span className={className} aria-hidden="true" />;
}
