import type { ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { Button } from '../ui/Button';
import { UPDATE_TEXT } from './updateTexts';
import { useUpdaterStore, type UpdaterState } from './useUpdaterStore';
import './updateDialog.css';

interface DialogAction {
  label: string;
  run: (state: UpdaterState) => Promise<void> | void;
}

function Frame({
  title,
  actions,
  children,
}: {
  title: string;
  actions: DialogAction[];
  children: ReactNode;
}) {
  return createPortal(
    // Neither Escape nor a click on the backdrop closes it: only its buttons do.
    <div className="update-dialog__backdrop">
      <div
        className="update-dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby="update-dialog-title"
      >
        <h2 id="update-dialog-title" className="update-dialog__title">
          {title}
        </h2>
        <div className="update-dialog__body">{children}</div>
        {actions.length > 0 && (
          <div className="update-dialog__actions">
            {actions.map((action, i) => (
              <Button
                key={action.label}
                // The first button takes the focus.
                autoFocus={i === 0}
                variant={i === 0 ? 'primary' : 'secondary'}
                onClick={() => void action.run(useUpdaterStore.getState())}
              >
                {action.label}
              </Button>
            ))}
          </div>
        )}
      </div>
    </div>,
    document.body,
  );
}

function ProgressBar({ value }: { value: number }) {
  return (
    <div
      className="update-dialog__bar"
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={value}
    >
      <div className="update-dialog__bar-fill" style={{ width: `${value}%` }} />
    </div>
  );
}

/** Offers an update that a periodic check found, downloads it with progress and installs it. */
export function UpdateDialog() {
  const status = useUpdaterStore((s) => s.status);
  const version = useUpdaterStore((s) => s.version);
  const currentVersion = useUpdaterStore((s) => s.currentVersion);
  const changelog = useUpdaterStore((s) => s.changelog);
  const progress = useUpdaterStore((s) => s.downloadProgress);
  const errorMessage = useUpdaterStore((s) => s.errorMessage);

  switch (status) {
    case 'idle':
    case 'checking':
      return null;
    case 'available':
      return (
        <Frame
          title={UPDATE_TEXT.availableTitle}
          actions={[
            { label: UPDATE_TEXT.updateNow, run: (s) => s.startDownload() },
            { label: UPDATE_TEXT.later, run: (s) => s.dismiss() },
          ]}
        >
          <p className="update-dialog__versions">
            v{currentVersion ?? '?'} → v{version ?? '?'}
          </p>
          {changelog && (
            <>
              <h3 className="update-dialog__heading">{UPDATE_TEXT.changes}</h3>
              <div className="update-dialog__notes select-text">{changelog}</div>
            </>
          )}
        </Frame>
      );
    case 'downloading':
      return (
        <Frame title={UPDATE_TEXT.downloadingTitle} actions={[]}>
          <div className="update-dialog__spinner" aria-hidden="true" />
          <p className="update-dialog__percent">%{progress}</p>
          <ProgressBar value={progress} />
          <p className="update-dialog__hint">{UPDATE_TEXT.downloadingBody}</p>
        </Frame>
      );
    case 'ready':
      return (
        <Frame
          title={UPDATE_TEXT.readyTitle}
          actions={[{ label: UPDATE_TEXT.restart, run: (s) => s.installAndRestart() }]}
        >
          <p>{UPDATE_TEXT.readyBody}</p>
        </Frame>
      );
    case 'error':
      return (
        <Frame
          title={UPDATE_TEXT.errorTitle}
          actions={[
            { label: UPDATE_TEXT.retry, run: (s) => s.checkForUpdate() },
            { label: UPDATE_TEXT.close, run: (s) => s.dismiss() },
          ]}
        >
          <p>{UPDATE_TEXT.errorBody}</p>
          {errorMessage && (
            <p className="update-dialog__error" title={errorMessage}>
              {errorMessage}
            </p>
          )}
        </Frame>
      );
  }
}
