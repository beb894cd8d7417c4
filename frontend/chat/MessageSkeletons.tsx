import { Skeleton } from './Skeleton';

const ROWS = 8;

/** The rows shown while a channel's first page loads. */
export function MessageSkeletons() {
  return (
    <div aria-busy="true">
      {Array.from({ length: ROWS }, (_, i) => (
        <div key={i} className="message-skeleton">
          <Skeleton variant="circular" width={40} height={40} />
          <div className="message-skeleton__lines">
            <div className="message-skeleton__head">
              <Skeleton width={120} height={14} />
              <Skeleton width={60} height={10} />
            </div>
            <Skeleton width="80%" height={14} />
            <Skeleton width="50%" height={14} />
          </div>
        </div>
      ))}
    </div>
  );
}
