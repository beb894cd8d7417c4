import type { ReactNode } from 'react';

/** A titled block of a panel. */
export function SettingsSection({ title, children }: { title?: ReactNode; children: ReactNode }) {
  return (
    <section className="settings-section">
      {title !== undefined && <h3 className="settings-section__title">{title}</h3>}
      {children}
    </section>
  );
}
