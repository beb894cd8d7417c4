function isTextField(element: Element | null): boolean {
  return element?.tagName === 'INPUT' || element?.tagName === 'TEXTAREA';
}

/**
 * Cancels the browser actions that do not belong in a desktop application: printing always,
 * and inside the host the developer tools, page source and the find bar (outside text fields).
 */
export function createKeyGuard(isHost: boolean): (event: KeyboardEvent) => void {
  return (event) => {
    const mod = event.ctrlKey || event.metaKey;
    const { key } = event;
    if (mod && key === 'p') {
      event.preventDefault();
      return;
    }
    if (!isHost) return;
    if (
      key === 'F12' ||
      (mod && event.shiftKey && 'IiJj'.includes(key) && key.length === 1) ||
      (mod && (key === 'u' || key === 'U'))
    ) {
      event.preventDefault();
      return;
    }
    if (mod && key === 'f' && !event.shiftKey && !isTextField(document.activeElement)) {
      event.preventDefault();
    }
  };
}

function isEditable(element: Element): boolean {
  if (element instanceof HTMLElement && element.isContentEditable) return true;
  return !!element.closest('[contenteditable]:not([contenteditable="false"])');
}

function elementOf(target: EventTarget | null): Element | null {
  if (target instanceof Element) return target;
  if (target instanceof Node) return target.parentElement;
  return null;
}

/** Text can be selected only in fields, editable areas and "select-text", pre or code blocks. */
export function selectionGuard(event: Event): void {
  const element = elementOf(event.target);
  if (!element) {
    event.preventDefault();
    return;
  }
  if (isTextField(element)) return;
  if (isEditable(element)) return;
  if (element.closest('.select-text, pre, code')) return;
  event.preventDefault();
}

/**
 * Page-wide listeners installed once at boot: no browser menu outside text fields, and no
 * navigation to a file dragged into the window unless it is dropped on a drop zone.
 */
export function installDocumentListeners(doc: Document = document): void {
  doc.addEventListener('contextmenu', (event) => {
    if (!isTextField(elementOf(event.target))) event.preventDefault();
  });
  doc.addEventListener('dragover', (event) => event.preventDefault());
  doc.addEventListener('drop', (event) => {
    if (!elementOf(event.target)?.closest('[data-drop-zone]')) event.preventDefault();
  });
}
