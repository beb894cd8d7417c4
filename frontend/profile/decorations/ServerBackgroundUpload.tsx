import { useRef, useState } from 'react';
import { uploadFile } from '../../chat/uploadFile';
import { serverService } from '../../servers/serverService';
import type { Server } from '../../servers/types';
import { useServerStore } from '../../servers/useServerStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { cssUrl } from '../cosmetics/styles';
import { FileChooser } from '../../shell/ui/FileChooser';
import { Spinner } from '../../shell/ui/Spinner';
import { BACKGROUND_TYPES, MAX_UPLOAD_BYTES } from '../editor/profileRules';
import { RangeInput } from '../../shell/ui/RangeInput';

const DEFAULT_SIZE = 100;

/** The server's own background photo: upload, size and removal. */
export function ServerBackgroundUpload({ server }: { server: Server }) {
  const t = useT();
  const input = useRef<HTMLInputElement>(null);
  const savedSize = server.customBackgroundSize ?? DEFAULT_SIZE;
  const [size, setSize] = useState(savedSize);
  const [followed, setFollowed] = useState(savedSize);
  const [preview, setPreview] = useState<string | null>(null);
  // The slider follows a new saved size (from this tab or elsewhere).
  if (followed !== savedSize) {
    setFollowed(savedSize);
    setSize(savedSize);
  }

  const saveServer = async (partial: Parameters<typeof serverService.updateServer>[1]) => {
    const answer = await serverService.updateServer(server.id, partial);
    useServerStore
      .getState()
      .updateServer(server.id, { ...partial, ...(answer as Partial<Server>) });
  };

  const take = async (file: File | undefined) => {
    if (!file) return;
    if (!(BACKGROUND_TYPES as readonly string[]).includes(file.type)) {
      toast.error(t('settings.avatarTypeError'));
      return;
    }
    if (file.size > MAX_UPLOAD_BYTES) {
      toast.error(t('settings.avatarSizeError'));
      return;
    }
    const local = URL.createObjectURL(file);
    setPreview(local);
    try {
      const { url } = await uploadFile(file);
      await saveServer({ customBackgroundUrl: url, customBackgroundSize: size });
      toast.success(t('decorations.backgroundSaved'));
    } catch {
      toast.error(t('common.error'));
    } finally {
      URL.revokeObjectURL(local);
      setPreview(null);
    }
  };
  const run = async (partial: Parameters<typeof serverService.updateServer>[1], done: string) => {
    try {
      await saveServer(partial);
      toast.success(done);
    } catch {
      toast.error(t('common.error'));
    }
  };

  const shown = preview ?? resolveCdnUrl(server.customBackgroundUrl);
  return (
    <section className="server-decorations__section">
      <h4>{t('decorations.customBackground')}</h4>
      <button
        type="button"
        className="server-background__box"
        onClick={() => input.current?.click()}
        style={
          shown
            ? {
                backgroundImage: cssUrl(shown),
                backgroundSize: `${size}%`,
                backgroundRepeat: 'no-repeat',
                backgroundPosition: 'center',
              }
            : undefined
        }
      >
        {preview && <Spinner size={24} />}
        {!shown && (
          <span>
            + <br />
            {t('decorations.uploadBackground')}
          </span>
        )}
      </button>
      <FileChooser
        ref={input}
        accept={BACKGROUND_TYPES.join(',')}
        data-testid="background-input"
        onPick={(file) => void take(file)}
      />
      {server.customBackgroundUrl ? (
        <div className="server-background__controls">
          <label>
            {t('decorations.backgroundSize')} — {size}%
            <RangeInput
              min={50}
              max={200}
              value={size}
              onChange={(e) => setSize(Number(e.target.value))}
            />
          </label>
          <button
            type="button"
            className="btn btn--primary btn--sm"
            disabled={size === savedSize}
            onClick={() =>
              void run({ customBackgroundSize: size }, t('decorations.backgroundSaved'))
            }
          >
            {t('common.save')}
          </button>
          <button
            type="button"
            className="btn btn--ghost btn--sm"
            onClick={() => {
              setSize(DEFAULT_SIZE);
              void run(
                { customBackgroundUrl: '', customBackgroundSize: DEFAULT_SIZE },
                t('common.success'),
              );
            }}
          >
            {t('decorations.removeBackground')}
          </button>
        </div>
      ) : (
        <p className="profile-hint">JPEG, PNG, WebP — max 5MB</p>
      )}
    </section>
  );
}
