import { downloadFile } from '../shell/downloads/downloadFile';
import { useT } from '../shell/i18n/useT';
import { DownloadIcon } from './chatIcons';
import './chat.css';

/** Saves an attachment under its name; shown on hover over pictures, videos and audio. */
export function DownloadButton({ src, name }: { src: string; name: string }) {
  const t = useT();
  return (
    <button
      type="button"
      className="attachment__download"
      aria-label={`${t('chat.download')} ${name}`}
      title={t('chat.download')}
      onClick={(event) => {
        event.stopPropagation();
        downloadFile(src, name).catch(() => undefined);
      }}
    >
      <DownloadIcon size={14} />
    </button>
  );
}
