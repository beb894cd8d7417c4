import { useState } from 'react';
import { useT } from '../i18n/useT';
import { toast } from './useToastStore';

/**
 * A change a form sends: `running` while it runs; its end shows the toast "common.success", a
 * failure "common.error".
 */
export function useToastedTask() {
  const t = useT();
  const [running, setRunning] = useState(false);
  const run = async (task: () => Promise<void>) => {
    setRunning(true);
    try {
      await task();
      toast.success(t('common.success'));
    } catch {
      toast.error(t('common.error'));
    } finally {
      setRunning(false);
    }
  };
  return { running, run };
}
