import { useEffect, useRef, useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useToastedTask } from '../../shell/feedback/useToastedTask';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Input } from '../../shell/ui/Input';
import { emojiService, MAX_SERVER_EMOJIS, type ServerEmoji } from '../emojiService';
import { EmojiGrid } from './EmojiGrid';
import { emojiUploadName } from './emojiName';

const EMOJI_TYPES = 'image/png,image/gif,image/jpeg,image/webp';

/** The server's custom emoji: the list, an upload box and deletion. */
export function ServerEmojisTab({ serverId }: { serverId: string }) {
  const t = useT();
  const input = useRef<HTMLInputElement>(null);
  const [emojis, setEmojis] = useState<ServerEmoji[] | null>(null);
  const [failed, setFailed] = useState(false);
  const [name, setName] = useState('');
  const task = useToastedTask();

  useEffect(() => {
    let current = true;
    emojiService
      .getServerEmojis(serverId)
      .then((list) => current && setEmojis(list))
      .catch(() => current && setFailed(true));
    return () => {
      current = false;
    };
  }, [serverId]);

  if (failed) return <p className="settings-empty">{t('common.error')}</p>;
  if (!emojis) return <p className="settings-empty">{t('common.loading')}</p>;
  const full = emojis.length >= MAX_SERVER_EMOJIS;

  const upload = async (file: File | undefined) => {
    const emojiName = file ? emojiUploadName(name, file.name) : '';
    if (!file || !emojiName) {
      if (input.current) input.current.value = '';
      return;
    }
    await task.run(async () => {
      const emoji = await emojiService.uploadEmoji(serverId, file, emojiName);
      setEmojis((list) => [...(list ?? []), emoji]);
      setName('');
    });
    if (input.current) input.current.value = '';
  };

  const remove = async (emoji: ServerEmoji) => {
    try {
      await emojiService.deleteEmoji(serverId, emoji.id);
      setEmojis((list) => (list ?? []).filter((e) => e.id !== emoji.id));
      toast.success(t('common.success'));
    } catch {
      toast.error(t('common.error'));
    }
  };

  return (
    <div>
      <h3 className="settings-section-title">{t('serverSettings.emojisTitle')}</h3>
      <section className="settings-box" aria-label={t('serverSettings.uploadEmoji')}>
        <Input
          id="server-emoji-name"
          label={t('serverSettings.emojiName')}
          value={name}
          maxLength={32}
          onChange={(e) => setName(e.target.value)}
        />
        <Button disabled={task.running || full} onClick={() => input.current?.click()}>
          {task.running ? t('common.uploading') : t('serverSettings.uploadEmoji')}
        </Button>
        <input
          ref={input}
          type="file"
          hidden
          data-testid="emoji-input"
          accept={EMOJI_TYPES}
          onChange={(e) => void upload(e.target.files?.[0])}
        />
        <p className="settings-counter">
          {t('serverSettings.emojisCount', { count: emojis.length, max: MAX_SERVER_EMOJIS })}
        </p>
      </section>
      <EmojiGrid emojis={emojis} onDelete={(emoji) => void remove(emoji)} />
    </div>
  );
}
