import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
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

let nextId = 1;

/** The composer's pending files; every preview address is released once its file is gone. */
export function usePendingFiles() {
  const [files, setFiles] = useState<PendingFile[]>([]);
  const current = useRef(files);
  useLayoutEffect(() => {
    current.current = files;
  }, [files]);

  useEffect(
    () => () => {
      for (const f of current.current) if (f.preview) URL.revokeObjectURL(f.preview);
    },
    [],
  );

  const add = useCallback((list: Iterable<File>) => {
    const added = [...list].map((file): PendingFile => ({
      id: nextId++,
      file,
      ...(file.type.startsWith('image/') ? { preview: URL.createObjectURL(file) } : {}),
    }));
    if (added.length > 0) setFiles((fs) => [...fs, ...added]);
  }, []);

  const update = useCallback((id: number, partial: Partial<PendingFile>) => {
    setFiles((fs) => fs.map((f) => (f.id === id ? { ...f, ...partial } : f)));
  }, []);

  /** Drops files for good, releasing their previews. */
  const release = useCallback((dropped: readonly PendingFile[]) => {
    for (const f of dropped) if (f.preview) URL.revokeObjectURL(f.preview);
  }, []);

  const remove = useCallback(
    (id: number) => {
      setFiles((fs) => {
        release(fs.filter((f) => f.id === id));
        return fs.filter((f) => f.id !== id);
      });
    },
    [release],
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
    [release],
  );

  /** Puts files back at the front of the list. */
  const putBack = useCallback((back: readonly PendingFile[]) => {
    if (back.length > 0)
      setFiles((fs) => [...back, ...fs.filter((f) => !back.some((b) => b.id === f.id))]);
  }, []);

  return { files, current, add, update, remove, release, takeOut, putBack };
}
