import { useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';

export interface NameAndText {
  name: string;
  /** The longer text under the name: a channel's topic, a server's description. */
  text: string;
}

/**
 * The edited and the last saved name and text of a settings form. `commit` stores the edited
 * pair and answers with what was stored; a blank name is never saved.
 */
export function useNameAndText(
  initial: NameAndText,
  commit: (edited: NameAndText) => Promise<NameAndText>,
) {
  const t = useT();
  const [saved, setSaved] = useState(initial);
  const [edited, setEdited] = useState(initial);
  const [saving, setSaving] = useState(false);

  const save = async () => {
    if (edited.name.trim() === '') return;
    setSaving(true);
    try {
      const next = await commit(edited);
      setSaved(next);
      setEdited(next);
      toast.success(t('common.success'));
    } catch {
      toast.error(t('common.error'));
    } finally {
      setSaving(false);
    }
  };

  return {
    ...edited,
    changed: edited.name !== saved.name || edited.text !== saved.text,
    saving,
    setName: (name: string) => setEdited((e) => ({ ...e, name })),
    setText: (text: string) => setEdited((e) => ({ ...e, text })),
    reset: () => setEdited(saved),
    save,
  };
}
