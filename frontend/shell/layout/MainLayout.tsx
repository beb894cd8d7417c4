import { InnerRoutes } from '../routes/InnerRoutes';

export function MainLayout() {
  return (
    <div className="main-layout">
      <InnerRoutes />
    </div>
  );
}
