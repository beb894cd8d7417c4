import { useEffect, useState, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';
import { dismissDialog, useDialogStore, type DialogRequest } from './useDialogStore';
import './feedback.css';
import { useEscapeLayer } from '../ui/useEscapeLayer';

/** Renders the one open alert, confirmation or prompt; every answer settles, then closes. */
export function DialogHost() {
  const dialog = useDialogStore((s) => s.dialog);
  if (!dialog) return null;
  return createPortal(<DialogWindow key={keyOf(dialog)} request={dialog} />, document.body);
}

const keys = new WeakMap<DialogRequest, number>();
let nextKey = 1;
function keyOf(request: DialogRequest): number {
  let key = keys.get(request);
  if (key === undefined) {
    key = nextKey++;
    keys.set(request, key);
  }
  return key;
}

const settledRequests = new WeakSet<DialogRequest>();

/** Settles the caller's promise first, then closes the dialog if it is still the open one. */
function answer(request: DialogRequest, settle: () => void): void {
  if (settledRequests.has(request)) return;
  settledRequests.add(request);
  settle();
  const store = useDialogStore.getState();
  if (store.dialog === request) store.closeDialog();
}

function DialogWindow({ request }: { request: DialogRequest }) {
  const [value, setValue] = useState(request.type === 'prompt' ? request.defaultValue : '');

  const accept = () =>
    answer(request, () => {
      if (request.type === 'alert') request.resolve();
      else if (request.type === 'confirm') request.resolve(true);
      else request.resolve(value);
    });
  const decline = () => answer(request, () => dismissDialog(request));

  // Escape answers the dialog as the top layer; Enter anywhere answers an alert, and neither
  // reaches the page behind.
  useEscapeLayer(() => answer(request, () => dismissDialog(request)));
  useEffect(() => {
    if (request.type !== 'alert') return;
    const onKey = (e: globalThis.KeyboardEvent) => {
      if (e.key !== 'Enter') return;
      e.preventDefault();
      e.stopImmediatePropagation();
      answer(request, () => request.resolve());
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [request]);

  const onFieldKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      accept();
    }
  };

  const titleId = 'app-dialog-title';
  return (
    <div className="dialog-backdrop" onMouseDown={(e) => e.target === e.currentTarget && decline()}>
      <div
        className="dialog"
        role={request.type === 'alert' ? 'alertdialog' : 'dialog'}
        aria-modal="true"
        aria-labelledby={titleId}
      >
        <header className="dialog__header">
          <img src="/favicon.png" alt="" width={24} height={24} />
          <h2 id={titleId} className="dialog__title">
            {request.title}
          </h2>
        </header>
        <p className="dialog__message">{request.message}</p>
        {request.type === 'prompt' && (
          <input
            className="dialog__field"
            aria-label={request.message || request.title}
            value={value}
            autoFocus
            onChange={(e) => setValue(e.target.value)}
            onKeyDown={onFieldKey}
          />
        )}
        <footer className="dialog__buttons">
          {request.type === 'alert' && (
            <button
              type="button"
              className="dialog__button dialog__button--primary"
              autoFocus
              onClick={accept}
            >
              Tamam
            </button>
          )}
          {request.type === 'confirm' && (
            <>
              <button type="button" className="dialog__button" onClick={decline}>
                Hayır
              </button>
              <button
                type="button"
                className="dialog__button dialog__button--primary"
                autoFocus
                onClick={accept}
              >
                Evet
              </button>
            </>
          )}
          {request.type === 'prompt' && (
            <>
              <button type="button" className="dialog__button" onClick={decline}>
                İptal
              </button>
              <button
                type="button"
                className="dialog__button dialog__button--primary"
                onClick={accept}
              >
                Tamam
              </button>
            </>
          )}
        </footer>
      </div>
    </div>
  );
}
