import { forwardRef } from 'react';

export interface FileChooserProps {
  /** The accepted types, as the input's `accept` takes them. */
  accept: string;
  /** The chosen file; choosing the same file again calls it again. */
  onPick: (file: File) => void;
  'data-testid'?: string;
}

/** A hidden chooser of one file, opened by a button through its ref's `click()`. */
export const FileChooser = forwardRef<HTMLInputElement, FileChooserProps>(function FileChooser(
  { accept, onPick, ...rest },
  ref,
) {
  return (
    <input
      ref={ref}
      type="file"
      hidden
      accept={accept}
      {...rest}
      onChange={(e) => {
        const file = e.target.files?.[0];
        e.target.value = '';
        if (file) onPick(file);
      }}
    />
  );
});
