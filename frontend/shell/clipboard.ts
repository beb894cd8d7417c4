import { isHostRuntime } from './host/host';

/** Copies text through a hidden text area: the path that works inside the host's engine. */
function copyWithCommand(text: string): boolean {
  const area = document.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.style.position = 'fixed';
  area.style.opacity = '0';
  area.style.pointerEvents = 'none';
  document.body.appendChild(area);
  const selection = document.getSelection();
  const previous = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
  area.select();
  let copied = false;
  try {
    copied = document.execCommand('copy');
  } catch {
    copied = false;
  }
  area.remove();
  if (previous && selection) {
    selection.removeAllRanges();
    selection.addRange(previous);
  }
  return copied;
}

/**
 * Puts text on the clipboard: the asynchronous clipboard where the page may write, else the copy
 * command. The host's engine refuses the asynchronous one, so there the command goes first.
 * Answers whether it was copied.
 */
export async function copyText(text: string): Promise<boolean> {
  if (isHostRuntime) return copyWithCommand(text);
  try {
    if (navigator.clipboard?.writeText) {
      await navigator.clipboard.writeText(text);
      return true;
    }
  } catch {
    /* refused: try the command */
  }
  return copyWithCommand(text);
}
