import { useState } from 'react';
import { useToastedTask } from '../../shell/feedback/useToastedTask';
import type { NameAndText } from '../settings/useNameAndText';
import { saveChannelGeneral } from './channelActions';

interface Edits {
  name?: string;
  topic?: string;
}

/**
 * The general tab's form of a channel: the unsaved edits laid over the channel as the store
 * holds it now, so a saved rename (or one by another member) shows at once, and the edits live
 * in the settings screen rather than in the tab, surviving a visit to another tab.
 */
export function useChannelGeneralForm(
  channel: { id: string; serverId: string },
  stored: NameAndText,
) {
  const [edits, setEdits] = useState<Edits>({});
  const task = useToastedTask();
  const name = edits.name ?? stored.name;
  const topic = edits.topic ?? stored.text;

  const save = async () => {
    if (name.trim() === '') return;
    await task.run(async () => {
      await saveChannelGeneral(channel, name, topic);
      setEdits({});
    });
  };

  return {
    name,
    topic,
    changed: name !== stored.name || topic !== stored.text,
    saving: task.running,
    setName: (value: string) => setEdits((e) => ({ ...e, name: value })),
    setTopic: (value: string) => setEdits((e) => ({ ...e, topic: value })),
    reset: () => setEdits({}),
    save,
  };
}

export type ChannelGeneralForm = ReturnType<typeof useChannelGeneralForm>;
