import { useState, type FormEvent } from 'react';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { Input } from '../shell/ui/Input';
import { buildInviteLink, joinFormCode } from './inviteLinks';
import { joinErrorKey, lookupErrorKey } from './inviteErrors';
import { InvitePreview } from './InvitePreview';
import { inviteService } from './inviteService';
import type { InviteInfo } from './types';
import { useServerStore } from './useServerStore';

/** Joining by an invite code or link: look the invite up, see its server, join. */
export function JoinServerForm({ onJoined }: { onJoined: () => void }) {
  const t = useT();
  const [input, setInput] = useState('');
  const [preview, setPreview] = useState<InviteInfo | null>(null);
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);

  const lookUp = async (event: FormEvent) => {
    event.preventDefault();
    if (busy || input.trim() === '') return;
    const code = joinFormCode(input);
    setPreview(null);
    if (!code) {
      setError(t('invite.invalidCode'));
      return;
    }
    setBusy(true);
    setError('');
    try {
      const info = await inviteService.getInviteInfo(code);
      // An invite that no longer works is not offered for joining.
      if (info.valid === false) setError(t('invite.invalidOrExpired'));
      else setPreview(info);
    } catch (failure) {
      setError(t(lookupErrorKey(failure)));
    } finally {
      setBusy(false);
    }
  };

  const join = async () => {
    if (!preview || busy) return;
    setBusy(true);
    setError('');
    try {
      const server = await inviteService.joinByInvite(preview.code);
      useServerStore.getState().addServer(server);
      toast.success(t('invite.joined', { server: server.name }));
      onJoined();
    } catch (failure) {
      setError(t(joinErrorKey(failure)));
      setBusy(false);
    }
  };

  return (
    <form className="create-server__form" onSubmit={(event) => void lookUp(event)} noValidate>
      <div className="join-server__row">
        <Input
          id="join-server-code"
          label={t('invite.codeOrLink')}
          placeholder={buildInviteLink('hTKzmak')}
          value={input}
          autoFocus
          onChange={(event) => {
            setInput(event.target.value);
            setPreview(null);
            setError('');
          }}
        />
        <Button type="submit" variant="secondary" disabled={busy || input.trim() === ''}>
          {t('invite.lookup')}
        </Button>
      </div>
      {error && (
        <p className="create-server__error" role="alert">
          {error}
        </p>
      )}
      {preview && <InvitePreview info={preview} busy={busy} onJoin={() => void join()} />}
    </form>
  );
}
