import clsx from 'clsx';
import type { ReactNode } from 'react';
import { useT } from '../i18n/useT';
import { Button } from '../ui/Button';
import { ErrorBoundary } from './ErrorBoundary';
import './errors.css';

function RegionFailed({ retry, region }: { retry: () => void; region: string }) {
  const t = useT();
  return (
    <div className={clsx('region-failed', `region-failed--${region}`)} role="alert">
      <span>{t('errors.regionFailed')}</span>
      <Button variant="secondary" size="sm" onClick={retry}>
        {t('errors.retry')}
      </Button>
    </div>
  );
}

interface RegionBoundaryProps {
  /** Names the region in the fallback's markup, for its layout. */
  region: string;
  /** An overlay that fails simply disappears: a notice floating over the window would mislead. */
  silent?: boolean;
  resetKey?: unknown;
  children: ReactNode;
}

/** One region of the window that a render error leaves blank alone, with a way to reload it. */
export function RegionBoundary({
  region,
  silent = false,
  resetKey,
  children,
}: RegionBoundaryProps) {
  return (
    <ErrorBoundary
      resetKey={resetKey}
      fallback={(retry) => (silent ? null : <RegionFailed retry={retry} region={region} />)}
    >
      {children}
    </ErrorBoundary>
  );
}
