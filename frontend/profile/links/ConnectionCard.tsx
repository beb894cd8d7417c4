import type { ReactNode } from 'react';
import { PlatformIcon } from './PlatformIcon';
import { PLATFORMS, type PlatformKey } from './platforms';

export interface ConnectionCardProps {
  platform: PlatformKey;
  badge?: ReactNode;
  status: ReactNode;
  children?: ReactNode;
}

/** One platform of the connections panel: its mark, name, state and buttons. */
export function ConnectionCard({ platform, badge, status, children }: ConnectionCardProps) {
  const info = PLATFORMS[platform];
  return (
    <div
      className={`connection-card${info.enabled ? '' : ' connection-card--disabled'}`}
      data-platform={platform}
    >
      <PlatformIcon platform={platform} size={32} branded />
      <div className="connection-card__text">
        <div className="connection-card__name">
          {info.name}
          {badge}
        </div>
        <div className="connection-card__status">{status}</div>
      </div>
      <div className="connection-card__actions">{children}</div>
    </div>
  );
}
