import { lazy, Suspense, useEffect, useState } from 'react';
import { registerVoiceLinks } from '../../voice/voiceLinks';
import type { ReportModalProps } from './ReportModal';

const ReportModal = lazy(() => import('./ReportModal').then((m) => ({ default: m.ReportModal })));

type Target = Omit<ReportModalProps, 'onClose'>;

/**
 * Offers the report dialog to the voice participant menu and shows it. The dialog belongs to
 * the layout, so it stays open after the menu that opened it has closed.
 */
export function ReportHost() {
  const [target, setTarget] = useState<Target | null>(null);
  useEffect(() => registerVoiceLinks({ openReport: (next) => setTarget({ ...next }) }), []);
  if (!target) return null;
  return (
    <Suspense fallback={null}>
      <ReportModal key={target.targetId} {...target} onClose={() => setTarget(null)} />
    </Suspense>
  );
}
