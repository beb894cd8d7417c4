import { useState, type FormEvent } from 'react';
import { useT } from '../shell/i18n/useT';
import { Button } from '../shell/ui/Button';
import { Input } from '../shell/ui/Input';
import { createServer } from './serverActions';

/** Name, description and the public flag of a new server. */
export function CreateServerForm({ onCreated }: { onCreated: () => void }) {
  const t = useT();
  const [name, setName] = useState('');
  const [description, setDescription] = useState('');
  const [isPublic, setIsPublic] = useState(true);
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    if (name.trim() === '') {
      setError(t('server.nameRequired'));
      return;
    }
    setBusy(true);
    setError('');
    const server = await createServer(name.trim(), description.trim(), isPublic);
    setBusy(false);
    if (server) onCreated();
    else setError(t('common.error'));
  };

  return (
    <form className="create-server__form" onSubmit={(event) => void submit(event)} noValidate>
      <Input
        id="create-server-name"
        label={t('server.serverName')}
        placeholder="My Awesome Server"
        value={name}
        maxLength={100}
        autoFocus
        onChange={(event) => setName(event.target.value)}
      />
      <Input
        id="create-server-description"
        label={t('server.description')}
        placeholder={t('server.descriptionPlaceholder')}
        value={description}
        maxLength={500}
        onChange={(event) => setDescription(event.target.value)}
      />
      <label className="create-server__check">
        <input
          type="checkbox"
          checked={isPublic}
          onChange={(event) => setIsPublic(event.target.checked)}
        />
        {t('server.publicServer')}
      </label>
      {error && (
        <p className="create-server__error" role="alert">
          {error}
        </p>
      )}
      <Button type="submit" fullWidth loading={busy}>
        {t('common.create')}
      </Button>
    </form>
  );
}
