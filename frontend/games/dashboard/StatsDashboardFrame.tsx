import { useState, type ReactNode } from 'react';
import { DashboardTabs, type DashboardTab } from './DashboardTabs';
import { DataWarning } from './DataWarning';
import './dashboards.css';

export interface StatsDashboardProps {
  /** The linked Riot account's name. */
  riotName: string;
  /** The team-finding form shown in the "Takım Ara" tab. */
  queueForm?: ReactNode;
  /** Open at the "Takım Ara" tab (the user is back from a search), not the first. */
  openTeamTab?: boolean;
}

export interface StatsPane<T extends string> extends DashboardTab<T> {
  content: ReactNode;
}

export interface StatsDashboardFrameProps<T extends string> {
  /** A warning over the tabs, that the data did not come. */
  warning?: string | false;
  /** The tabs in order; the first is open at the start, unless `openAt` names another. */
  panes: readonly [StatsPane<T>, ...StatsPane<T>[]];
  openAt?: T | false;
  /** Shown after the open pane (a dialog). */
  children?: ReactNode;
}

/** A game's statistics: its tabs and the open tab's pane. */
export function StatsDashboardFrame<T extends string>({
  warning,
  panes,
  openAt,
  children,
}: StatsDashboardFrameProps<T>) {
  const [tab, setTab] = useState(
    openAt && panes.some((pane) => pane.id === openAt) ? openAt : panes[0].id,
  );
  return (
    <div className="stats-dashboard">
      {warning && <DataWarning text={warning} />}
      <DashboardTabs active={tab} onSelect={setTab} tabs={panes} />
      <div className="stats-dashboard__body" role="tabpanel">
        {panes.find((pane) => pane.id === tab)?.content}
      </div>
      {children}
    </div>
  );
}
