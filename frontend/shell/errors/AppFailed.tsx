import { useT } from '../i18n/useT';
import { Button } from '../ui/Button';
import './errors.css';

/** The whole window after a render error outside every region: a short text and a reload. */
export function AppFailed() {
  const t = useT();
  return (
    <div className="app-failed" role="alert">
      <p className="app-failed__text">{t('errors.appFailed')}</p>
      <Button onClick={() => window.location.reload()}>{t('errors.reload')}</Button>
    </div>
  );
}
