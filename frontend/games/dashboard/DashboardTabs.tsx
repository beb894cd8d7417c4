import clsx from 'clsx';

export interface DashboardTab<T extends string> {
  id: T;
  label: string;
}

interface Props<T extends string> {
  tabs: ReadonlyArray<DashboardTab<T>>;
  active: T;
  onSelect: (id: T) => void;
}

/** The row of tabs over a statistics dashboard. */
export function DashboardTabs<T extends string>({ tabs, active, onSelect }: Props<T>) {
  return (
    <div className="stats-tabs" role="tablist">
      {tabs.map((tab) => (
        <button
          key={tab.id}
          type="button"
          role="tab"
          aria-selected={tab.id === active}
          className={clsx('stats-tabs__tab', tab.id === active && 'stats-tabs__tab--active')}
          onClick={() => onSelect(tab.id)}
        >
          {tab.label}
        </button>
      ))}
    </div>
  );
}
