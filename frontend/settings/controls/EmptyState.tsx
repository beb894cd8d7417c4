import type { ReactNode } from 'react';

/** The centred notice of a panel with nothing to list. */
export function EmptyState({
  icon,
  title,
  description,
}: {
  icon: ReactNode;
  title: ReactNode;
  description: ReactNode;
}) {
  return (
    <div className="settings-empty">
      <span className="settings-empty__icon" aria-hidden="true">
        {icon}
      </span>
      <p className="settings-empty__title">{title}</p>
      <p className="settings-empty__desc">{description}</p>
    </div>
  );
}
