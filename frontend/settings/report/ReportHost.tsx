import { lazy, Suspense } from 'react';
import { closeReport, useReportStore } from './useReportStore';

const ReportModal = lazy(() => import('./ReportModal').then((m) => ({ default: m.ReportModal })));

/** Shows the report dialog while one is open. It belongs to the layout, not to a menu. */
export function ReportHost() {
  const target = useReportStore((s) => s.target);
  if (!target) return null;
  return (
    <Suspense fallback={null}>
      <ReportModal key={target.targetId} {...target} onClose={closeReport} />
    </Suspense>
  );
}
