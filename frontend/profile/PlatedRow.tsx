import clsx from 'clsx';
import type { HTMLAttributes, ReactNode } from 'react';
import type { CosmeticItem } from './cosmetics/types';
import { NamePlateCanvas, getPlateType } from './NamePlateCanvas';
import './cosmetics/cosmetics.css';

/** Class for the name inside a plated row: it gets a shadow that keeps it readable. */
export const PLATED_NAME_CLASS = 'plated-row__name';

export interface PlatedRowProps extends HTMLAttributes<HTMLElement> {
  /** The user's equipped name plate. */
  plate: CosmeticItem | null | undefined;
  /** The element the row is: a list item, a button or a plain block. */
  as?: 'div' | 'li' | 'button';
  children: ReactNode;
}

/**
 * A member or friend row with the user's name plate behind it: a dark rounded row with the
 * animated plate under its content. A plate outside the known ones leaves a plain row.
 */
export function PlatedRow({
  plate,
  as: Element = 'div',
  className,
  children,
  ...rest
}: PlatedRowProps) {
  const plateType = getPlateType(plate?.styleConfig);
  return (
    <Element {...rest} className={clsx(className, plateType && 'plated-row')}>
      {plateType && <NamePlateCanvas plateType={plateType} />}
      {children}
    </Element>
  );
}
