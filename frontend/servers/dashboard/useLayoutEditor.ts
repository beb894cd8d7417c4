import { useCallback, useRef, useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { serverService } from '../serverService';
import type { Channel } from '../types';
import { useServerStore } from '../useServerStore';
import type { GridPlacement } from './grid';
import {
  categorySwap,
  dropChanges,
  layoutSaveBody,
  restoredLayout,
  withUnsavedLayout,
  type DropTarget,
} from './layoutEdits';
import type { DashboardSection } from './sections';

const store = () => useServerStore.getState();

/** The owner's edit mode: a snapshot to cancel to, local moves and resizes, and one save. */
export function useLayoutEditor(serverId: string) {
  const t = useT();
  const [editMode, setEditMode] = useState(false);
  const [saving, setSaving] = useState(false);
  const snapshot = useRef<Channel[]>([]);
  /** Edit mode as the answers that come back late see it. */
  const editing = useRef(false);

  const start = useCallback(() => {
    snapshot.current = store().channels.map((c) => ({ ...c }));
    editing.current = true;
    setEditMode(true);
  }, []);

  const cancel = useCallback(() => {
    // Only the owner's own moves are undone: what others deleted or added meanwhile stands.
    store().setChannels(restoredLayout(store().channels, snapshot.current));
    editing.current = false;
    setEditMode(false);
  }, []);

  const save = useCallback(async () => {
    setSaving(true);
    try {
      await serverService.reorderChannels(serverId, layoutSaveBody(store().channels));
      toast.success(t('server.layoutSaved', 'Düzen kaydedildi'));
      editing.current = false;
      setEditMode(false);
    } catch {
      toast.error(t('common.error'));
    } finally {
      setSaving(false);
    }
  }, [serverId, t]);

  const drop = useCallback(
    (channel: Channel, target: DropTarget, placement: GridPlacement | undefined) => {
      for (const change of dropChanges(channel, target, placement))
        store().updateChannel(change.id, change.partial);
    },
    [],
  );

  const resize = useCallback((channelId: string, colSpan: number, minHeight: number) => {
    store().updateChannel(channelId, { colSpan, minHeight });
  }, []);

  const moveCategory = useCallback(
    async (sections: DashboardSection[], index: number, direction: -1 | 1) => {
      const swap = categorySwap(sections, index, direction);
      if (!swap) return;
      try {
        await serverService.reorderCategories(serverId, swap);
        store().reorderCategoriesLocal(swap);
        const channels = await serverService.getChannels(serverId);
        if (store().activeServerId !== serverId) return;
        // The cards moved and resized since edit mode began stay where the owner put them;
        // only saving or cancelling ends those edits.
        store().setChannels(
          editing.current
            ? withUnsavedLayout(channels, store().channels, snapshot.current)
            : channels,
        );
      } catch {
        toast.error(t('common.error'));
      }
    },
    [serverId, t],
  );

  return { editMode, saving, start, cancel, save, drop, resize, moveCategory };
}
