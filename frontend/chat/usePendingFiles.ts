import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { create } from 'zustand';
import type { Attachment } from './types';

/** A file waiting in the composer. */
export interface PendingFile {
  id: number;
  file: File;
  /** An object address of an image's preview. */
  preview?: string;
  /** 0-100 while its upload runs. */
  progress?: number;
  /** Why its upload failed; such a file stays listed and is skipped by the next send. */
  error?: string;
  /** The upload of an earlier send whose message failed: it is sent again, not uploaded again. */
  uploaded?: Attachment;
}

type Files = PendingFile[];

interface PendingFileState {
  /** Draft key (or a composer's own key) to its files. */
  byKey: Record<string, Files>;
  change: (key: string, fn: (files: Files) => Files) => void;
  /** Drops one composer's files, releasing their previews. */
  drop: (key: string) => void;
  /** Drops every file (sign-out), releasing the previews. */
  reset: () => void;
}

const NONE: Files = [];

const releaseAll = (files: readonly PendingFile[]) => {
  for (const f of files) if (f.preview) URL.revokeObjectURL(f.preview);
};

/**
 * The files attached to each draft, kept like its text while the composer shows another
 * channel, so what was attached for one channel is neither lost nor sent to the next.
 */
export const usePendingFileStore = create<PendingFileState>()((set, get) => ({
  byKey: {},
  change: (key, fn) =>
    set((s) => {
      const next = fn(s.byKey[key] ?? NONE);
      const { [key]: _old, ...rest } = s.byKey;
      return { byKey: next.length === 0 ? rest : { ...rest, [key]: next } };
    }),
  drop: (key) => {
    releaseAll(get().byKey[key] ?? NONE);
    get().change(key, () => NONE);
  },
  reset: () => {
    for (const files of Object.values(get().byKey)) releaseAll(files);
    set({ byKey: {} });
  },
}));

let nextId = 1;
let nextOwnKey = 1;

/**
 * The composer's pending files; every preview address is released once its file is gone. With
 * a draft key they are that draft's and stay when the composer goes; without one they are the
 * composer's own and go with it. Every action is bound to the key it was made for, so a send
 * that ends after a switch changes the files it was sent with.
 */
export function usePendingFiles(draftKey?: string) {
  const [ownKey] = useState(() => `own:${nextOwnKey++}`);
  const key = draftKey ?? ownKey;
  const files = usePendingFileStore((s) => s.byKey[key] ?? NONE);
  const current = useRef(files);
  useLayoutEffect(() => {
    current.current = files;
  }, [files]);

  // A composer's own files go with it.
  useEffect(
    () => () => {
      if (draftKey === undefined) usePendingFileStore.getState().drop(ownKey);
    },
    [draftKey, ownKey],
  );

  const setFiles = useCallback(
    (fn: (files: Files) => Files) => usePendingFileStore.getState().change(key, fn),
    [key],
  );

  const add = useCallback(
    (list: Iterable<File>) => {
      const added = [...list].map((file): PendingFile => ({
        id: nextId++,
        file,
        ...(file.type.startsWith('image/') ? { preview: URL.createObjectURL(file) } : {}),
      }));
      if (added.length > 0) setFiles((fs) => [...fs, ...added]);
    },
    [setFiles],
  );

  const update = useCallback(
    (id: number, partial: Partial<PendingFile>) => {
      setFiles((fs) => fs.map((f) => (f.id === id ? { ...f, ...partial } : f)));
    },
    [setFiles],
  );

  /** Drops files for good, releasing their previews. */
  const release = useCallback((dropped: readonly PendingFile[]) => releaseAll(dropped), []);

  const remove = useCallback(
    (id: number) => {
      setFiles((fs) => {
        release(fs.filter((f) => f.id === id));
        return fs.filter((f) => f.id !== id);
      });
    },
    [release, setFiles],
  );

  /**
   * Takes files out of the list. Those in `comingBack` keep their previews (a failed send puts
   * them back); every other file taken out is gone for good and its preview is released.
   */
  const takeOut = useCallback(
    (keep: (f: PendingFile) => boolean, comingBack: ReadonlySet<number>) => {
      setFiles((fs) => {
        release(fs.filter((f) => !keep(f) && !comingBack.has(f.id)));
        return fs.filter(keep);
      });
    },
    [release, setFiles],
  );

  /** Puts files back at the front of the list. */
  const putBack = useCallback(
    (back: readonly PendingFile[]) => {
      if (back.length > 0)
        setFiles((fs) => [...back, ...fs.filter((f) => !back.some((b) => b.id === f.id))]);
    },
    [setFiles],
  );

  return { files, current, add, update, remove, release, takeOut, putBack };
}
