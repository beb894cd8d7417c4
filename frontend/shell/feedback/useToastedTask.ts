import { useState } from 'react';
import { refusalText } from '../../session/apiErrors';
import { useT } from '../i18n/useT';
import { toast } from './useToastStore';

/**
 * A change a form sends: `running` while it runs; its end shows the toast "common.success", a
 * failure "common.error", or the service's reason when it refused the change.
 */
export function useToastedTask() {
  const t = useT();
  const [running, setRunning] = useState(false);
  const run = async (task: () => Promise<void>) => {
    setRunning(true);
    try {
      await task();
      toast.success(t('common.success'));
    } catch (error) {
      toast.error(refusalText(error, t('common.error')));
    } finally {
      setRunning(false);
    }
  };
  return { running, run };
}
