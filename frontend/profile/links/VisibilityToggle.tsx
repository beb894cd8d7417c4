import { useState } from 'react';
import { api } from '../../session/api';
import { apiPath } from '../../session/apiPath';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import type { LinkedAccount } from '../connections';

/** The eye that shows or hides a linked account on the profile. */
export function VisibilityToggle({
  connection,
  onChanged,
}: {
  connection: LinkedAccount;
  onChanged: (next: LinkedAccount) => void;
}) {
  const t = useT();
  const [busy, setBusy] = useState(false);
  const label = connection.visible ? 'Visible on profile' : 'Hidden from profile';
  const toggle = async () => {
    setBusy(true);
    try {
      const visible = !connection.visible;
      await api.patch(apiPath`/users/me/connections/${connection.id}`, { visible });
      onChanged({ ...connection, visible });
    } catch {
      toast.error(t('connections.visibilityError', 'Failed to update visibility'));
    } finally {
      setBusy(false);
    }
  };
  return (
    <button
      type="button"
      className="connection-card__eye"
      title={label}
      aria-label={label}
      aria-pressed={connection.visible}
      disabled={busy}
      onClick={() => void toggle()}
    >
      {connection.visible ? '👁' : '🚫'}
    </button>
  );
}
