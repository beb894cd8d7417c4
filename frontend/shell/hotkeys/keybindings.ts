export type KeybindingAction = 'toggleMute' | 'toggleDeafen' | 'search' | 'pushToTalk';

export type Keybindings = Partial<Record<string, string>>;

export const DEFAULT_KEYBINDINGS: Readonly<Record<KeybindingAction, string>> = Object.freeze({
  toggleMute: 'Ctrl+Shift+M',
  toggleDeafen: 'Ctrl+Shift+D',
  search: 'Ctrl+K',
  pushToTalk: 'KeyV',
});

type KeyEventLike = Pick<
  KeyboardEvent,
  'key' | 'code' | 'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey'
>;

/**
 * A binding is "Mod+Mod+Key": modifiers Ctrl, Cmd, Shift or Alt in any letter case, then the key as
 * its value ("M") or its physical code ("KeyV"). Ctrl and Cmd are one modifier; every modifier
 * must be held exactly when the binding names it.
 */
export function matchesKeybinding(event: KeyEventLike, binding: unknown): boolean {
  if (typeof binding !== 'string' || binding.trim() === '') return false;
  const parts = binding.split('+').map((p) => p.trim());
  const key = parts.pop() ?? '';
  if (key === '') return false;
  const modifiers = new Set(parts.map((p) => p.toLowerCase()));
  const wantsCtrl = modifiers.has('ctrl') || modifiers.has('cmd');
  if (wantsCtrl !== (event.ctrlKey || event.metaKey)) return false;
  if (modifiers.has('shift') !== event.shiftKey) return false;
  if (modifiers.has('alt') !== event.altKey) return false;
  // Some key events (an autofill, say) carry no key value.
  const pressed = typeof event.key === 'string' ? event.key.toLowerCase() : '';
  return pressed === key.toLowerCase() || event.code === key;
}

/**
 * A binding as the user reads it: a key named by its physical code shows the character it
 * stands for ("KeyV" reads "V", "Ctrl+Digit1" reads "Ctrl+1"); everything else as it is.
 */
export function bindingLabel(binding: string): string {
  return binding
    .split('+')
    .map((part) => part.replace(/^(?:Key([A-Z])|Digit([0-9])|Numpad([0-9]))$/, '$1$2$3'))
    .join('+');
}

/** The codes of keys that only modify others; pressed alone they make no binding. */
export const MODIFIER_CODES: ReadonlySet<string> = new Set([
  'ControlLeft',
  'ControlRight',
  'ShiftLeft',
  'ShiftRight',
  'AltLeft',
  'AltRight',
  'MetaLeft',
  'MetaRight',
]);

const MODIFIER_KEYS = new Set(['Control', 'Shift', 'Alt', 'Meta', 'OS']);

/**
 * The binding text of a key press: the held modifiers as "Ctrl", "Shift", "Alt" (Meta counts as
 * Ctrl), then the key: a character in upper case, else the key's code name. Space and "+" go by
 * their code names too, since a binding is split on "+" and trimmed. A modifier pressed alone
 * gives the empty text.
 */
export function formatKeybinding(event: KeyEventLike): string {
  const key = typeof event.key === 'string' ? event.key : '';
  if (MODIFIER_CODES.has(event.code) || MODIFIER_KEYS.has(key)) return '';
  // Some engines and virtual keyboards name no physical key.
  const code =
    event.code && event.code !== 'Unidentified' && event.code !== 'Unknown' ? event.code : '';
  let name: string;
  if (key === ' ') name = 'Space';
  else if (key === '+') name = code || 'Equal';
  else if ([...key].length === 1) name = key.toUpperCase();
  else name = code || key;
  if (name === '') return '';
  const parts: string[] = [];
  if (event.ctrlKey || event.metaKey) parts.push('Ctrl');
  if (event.shiftKey) parts.push('Shift');
  if (event.altKey) parts.push('Alt');
  parts.push(name);
  return parts.join('+');
}
