import { useEffect } from 'react';

/**
 * Tells `report` whether a form has unsaved changes, each time that changes; a form that goes
 * away takes its changes with it, so it reports none on the way out.
 */
export function useDraftReport(changed: boolean, report: ((changed: boolean) => void) | undefined) {
  useEffect(() => {
    if (!report) return;
    report(changed);
    return () => report(false);
  }, [changed, report]);
}
