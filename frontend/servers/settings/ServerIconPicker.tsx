import { useEffect, useRef, useState, type DragEvent } from 'react';
import { uploadFile } from '../../chat/uploadFile';
import { refusalText } from '../../session/apiErrors';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { FileChooser } from '../../shell/ui/FileChooser';
import { Spinner } from '../../shell/ui/Spinner';
import { serverService } from '../serverService';
import type { Server } from '../types';
import { useServerStore } from '../useServerStore';
import { ICON_TYPES, iconFileProblem } from './iconFile';

/**
 * The server's icon as a 96 px circle: click to pick a picture, or drop one on it. Without the
 * right to change the server it is only shown.
 */
export function ServerIconPicker({ server, editable }: { server: Server; editable: boolean }) {
  const t = useT();
  const input = useRef<HTMLInputElement>(null);
  const [preview, setPreview] = useState<string | null>(null);

  useEffect(
    () => () => {
      if (preview) URL.revokeObjectURL(preview);
    },
    [preview],
  );

  const take = async (file: File | undefined) => {
    if (!file) return;
    const problem = iconFileProblem(file);
    if (problem) {
      toast.error(t(problem));
      return;
    }
    setPreview(URL.createObjectURL(file));
    try {
      const uploaded = await uploadFile(file);
      const answer = await serverService.updateServer(server.id, { iconUrl: uploaded.url });
      useServerStore.getState().updateServer(server.id, answer);
      toast.success(t('common.success'));
    } catch (error) {
      toast.error(refusalText(error, t('common.error')));
    } finally {
      setPreview(null);
    }
  };

  const onDrop = (e: DragEvent) => {
    e.preventDefault();
    void take(e.dataTransfer.files[0]);
  };
  const icon = resolveCdnUrl(server.iconUrl);
  const shown = preview ?? icon;

  const face = shown ? (
    <img src={shown} alt="" style={preview ? { opacity: 0.5 } : undefined} />
  ) : (
    <span className="server-icon-picker__letter">{Array.from(server.name)[0] ?? '?'}</span>
  );
  if (!editable)
    return (
      <div className="server-icon-picker">
        <div
          className="server-icon-picker__circle server-icon-picker__circle--still"
          role="img"
          aria-label={server.name}
        >
          {face}
        </div>
      </div>
    );

  return (
    <div className="server-icon-picker">
      <button
        type="button"
        className="server-icon-picker__circle"
        data-drop-zone
        aria-label={server.name}
        aria-busy={preview ? true : undefined}
        onClick={() => input.current?.click()}
        onDragOver={(e) => e.preventDefault()}
        onDrop={onDrop}
      >
        {face}
        {preview && (
          <span className="server-icon-picker__spinner">
            <Spinner size={24} />
          </span>
        )}
      </button>
      <FileChooser
        ref={input}
        data-testid="server-icon-input"
        accept={ICON_TYPES.join(',')}
        onPick={(file) => void take(file)}
      />
      <p className="server-icon-picker__hint">{t('serverSettings.iconHint')}</p>
    </div>
  );
}
