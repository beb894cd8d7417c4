import { Spinner } from '../../shell/ui/Spinner';

/** What a dashboard shows while its first reads are out. */
export function DashboardLoading() {
  return (
    <div className="stats-loading" aria-busy="true">
      <Spinner size={28} />
    </div>
  );
}
