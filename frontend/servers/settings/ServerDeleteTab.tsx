import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { serverService } from '../serverService';
import type { Server } from '../types';
import { forgetServer } from '../serverRemoval';

/** Deletes the server once the owner has typed its name exactly. */
export function ServerDeleteTab({ server, onDeleted }: { server: Server; onDeleted: () => void }) {
  const t = useT();
  const [typed, setTyped] = useState('');
  const [busy, setBusy] = useState(false);

  const remove = async () => {
    setBusy(true);
    try {
      await serverService.deleteServer(server.id);
      forgetServer(server.id);
      toast.success(t('common.success'));
      onDeleted();
    } catch {
      toast.error(t('common.error'));
      setBusy(false);
    }
  };

  return (
    <section className="settings-danger" aria-label={t('server.deleteServer')}>
      <h3>{t('server.deleteServer')}</h3>
      <p>{t('server.deleteConfirm')}</p>
      <label className="field__label" htmlFor="server-delete-name">
        {t('serverSettings.typeServerName', { name: server.name })}
      </label>
      <input
        id="server-delete-name"
        className="field__control"
        placeholder={server.name}
        value={typed}
        onChange={(e) => setTyped(e.target.value)}
      />
      <Button
        variant="danger"
        disabled={typed !== server.name}
        loading={busy}
        onClick={() => void remove()}
      >
        {t('server.deleteServer')}
      </Button>
    </section>
  );
}
