import clsx from 'clsx';
import { useT } from '../shell/i18n/useT';
import { CloseIcon, WarningIcon } from '../shell/ui/icons';
import { FileIcon } from './chatIcons';
import type { PendingFile } from './usePendingFiles';

const CHIP_NAME = 12;
const shortName = (name: string) =>
  name.length > CHIP_NAME ? `${name.slice(0, CHIP_NAME)}…` : name;

export interface PendingFilesProps {
  files: readonly PendingFile[];
  inline: boolean;
  onRemove: (id: number) => void;
}

/** The files waiting to be sent: chips in the compact form, small previews otherwise. */
export function PendingFiles({ files, inline, onRemove }: PendingFilesProps) {
  const t = useT();
  if (files.length === 0) return null;
  return (
    <ul className={clsx('pending-files', inline && 'pending-files--inline')}>
      {files.map((f) => (
        <li
          key={f.id}
          className={clsx('pending-file', f.error && 'pending-file--failed')}
          title={f.error ?? f.file.name}
        >
          {f.error && <WarningIcon size={12} />}
          {!inline && f.preview ? (
            <img className="pending-file__preview" src={f.preview} alt="" />
          ) : (
            !inline && <FileIcon size={14} />
          )}
          <span className="pending-file__name">
            {inline ? shortName(f.file.name) : f.file.name}
          </span>
          {f.progress !== undefined && (
            <span
              className="pending-file__progress"
              role="progressbar"
              aria-valuenow={f.progress}
              aria-valuemin={0}
              aria-valuemax={100}
              style={{ width: `${f.progress}%` }}
            />
          )}
          <button
            type="button"
            className="pending-file__remove"
            aria-label={`${t('chat.removeFile')} ${f.file.name}`}
            onClick={() => onRemove(f.id)}
          >
            <CloseIcon size={10} />
          </button>
        </li>
      ))}
    </ul>
  );
}
