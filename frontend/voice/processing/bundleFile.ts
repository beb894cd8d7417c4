/**
 * The bytes of one of the app's own files. Over XHR rather than `fetch`: the desktop app's web
 * view answers its own scheme to XHR, module scripts and workers, but refuses `fetch` of it.
 * Only same-origin addresses are read.
 */
export function loadBundleFile(url: string): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const address = new URL(url, window.location.href);
    if (address.origin !== window.location.origin) {
      reject(new Error(`not one of the app's files: ${address.href}`));
      return;
    }
    const request = new XMLHttpRequest();
    request.open('GET', address.href);
    request.responseType = 'arraybuffer';
    request.onload = () => {
      // The app's scheme answers without an HTTP status; a server answers 200.
      const ok = request.status === 200 || request.status === 0;
      if (ok && request.response instanceof ArrayBuffer && request.response.byteLength > 0)
        resolve(request.response);
      else reject(new Error(`could not load ${address.pathname} (status ${request.status})`));
    };
    request.onerror = () => reject(new Error(`could not load ${address.pathname}`));
    request.send();
  });
}
