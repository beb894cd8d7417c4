import clsx from 'clsx';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { useServerStore } from './useServerStore';
import './servers.css';

const reload = () => useServerStore.getState().reloadServer();

/**
 * What a list of the selected server shows when its load failed and nothing of it is held: the
 * failure said plainly, with a way to load the server again. An empty list would be a false answer.
 */
export function ListLoadFailed({ text, className }: { text: string; className?: string }) {
  const t = useT();
  return (
    <div className={clsx('server-list-failed', className)} role="alert">
      <span>{text}</span>
      <Button variant="secondary" size="sm" onClick={reload}>
        {t('errors.retry')}
      </Button>
    </div>
  );
}
