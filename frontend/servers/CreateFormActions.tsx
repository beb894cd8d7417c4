import { useState } from 'react';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';

export interface CreateFormActionsProps<T> {
  className: string;
  /** False while the form cannot be sent yet (a blank name). */
  ready: boolean;
  create: () => Promise<T>;
  onCreated: (created: T) => void;
  onCancel: () => void;
  /** The toast after a success; "Success" when unset. */
  successText?: string;
}

/** Cancel and Create at the foot of a create form; Create sends it and toasts how it went. */
export function CreateFormActions<T>(props: CreateFormActionsProps<T>) {
  const t = useT();
  const [busy, setBusy] = useState(false);
  const create = async () => {
    setBusy(true);
    try {
      const created = await props.create();
      toast.success(props.successText ?? t('common.success'));
      props.onCreated(created);
    } catch {
      toast.error(t('common.error'));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className={props.className}>
      <Button variant="ghost" onClick={props.onCancel}>
        {t('common.cancel')}
      </Button>
      <Button disabled={!props.ready} loading={busy} onClick={() => void create()}>
        {t('common.create')}
      </Button>
    </div>
  );
}
