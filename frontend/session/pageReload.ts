/** Loads the page afresh at a path, so the application starts from the stored state. */
export function reloadAt(path: string): void {
  window.location.assign(path);
}

/** Replaces the current location with a path of the application (a full load). */
export function replaceWith(path: string): void {
  window.location.replace(path);
}
