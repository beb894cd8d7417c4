import './routes.css';

export function PageLoader() {
  return (
    <div className="page-loader" role="status" aria-label="Loading">
      <div className="page-loader__rings">
        <span className="page-loader__pulse" />
        <span className="page-loader__spin" />
      </div>
    </div>
  );
}
