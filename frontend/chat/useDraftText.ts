import { useCallback, useState } from 'react';
import { useChatInputStore } from './useChatInputStore';

type TextUpdate = string | ((current: string) => string);

/**
 * The composer's text. With a draft key it is that key's draft, kept in the chat input store
 * while the composer shows another channel or is gone; without one it lives in the composer.
 * The setter is bound to the key it was made for, so a send that ends after a switch clears
 * (or gives back) the draft it was sent from, never the one now shown.
 */
export function useDraftText(draftKey: string | undefined) {
  const [local, setLocal] = useState('');
  const draft = useChatInputStore((s) =>
    draftKey === undefined ? undefined : (s.drafts[draftKey] ?? ''),
  );
  const setText = useCallback(
    (update: TextUpdate) => {
      if (draftKey === undefined) {
        setLocal(update);
        return;
      }
      const store = useChatInputStore.getState();
      const current = store.drafts[draftKey] ?? '';
      store.setDraft(draftKey, typeof update === 'function' ? update(current) : update);
    },
    [draftKey],
  );
  return [draft ?? local, setText] as const;
}
