import { useState } from 'react';
import { useToastedTask } from '../../shell/feedback/useToastedTask';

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
  const [saved, setSaved] = useState(initial);
  const [edited, setEdited] = useState(initial);
  const task = useToastedTask();

  const save = async () => {
    if (edited.name.trim() === '') return;
    await task.run(async () => {
      const next = await commit(edited);
      setSaved(next);
      setEdited(next);
    });
  };

  return {
    ...edited,
    changed: edited.name !== saved.name || edited.text !== saved.text,
    saving: task.running,
    setName: (name: string) => setEdited((e) => ({ ...e, name })),
    setText: (text: string) => setEdited((e) => ({ ...e, text })),
    reset: () => setEdited(saved),
    save,
  };
}
