import { cleanup, configure } from '@testing-library/react';
import { afterEach, vi } from 'vitest';
import { initI18n } from '../shell/i18n/i18n';

// findBy and waitFor give up after one second by default; on a loaded two-core machine a lazy
// panel's first import alone can take longer than that.
configure({ asyncUtilTimeout: 10_000 });
// Vitest's own waitFor has the same one-second default: it waits as long, unless a test says.
const vitestWaitFor = vi.waitFor.bind(vi);
vi.waitFor = (callback, options) =>
  vitestWaitFor(callback, typeof options === 'number' ? options : { timeout: 10_000, ...options });

// Unit tests never reach a server: whatever a test leaves unanswered fails as a refused
// connection does, whether or not a stand-in happens to listen on this machine (the end-to-end
// suites run one beside these tests).
class RefusedRequest extends XMLHttpRequest {
  override send() {
    setTimeout(() => {
      Object.defineProperty(this, 'readyState', { value: 4, configurable: true });
      this.dispatchEvent(new ProgressEvent('error'));
      this.dispatchEvent(new ProgressEvent('loadend'));
    });
  }
}
class RefusedSocket extends EventTarget {
  static readonly CONNECTING = 0;
  static readonly OPEN = 1;
  static readonly CLOSING = 2;
  static readonly CLOSED = 3;
  readyState = 0;
  binaryType = 'blob';
  onopen: ((e: Event) => void) | null = null;
  onerror: ((e: Event) => void) | null = null;
  onclose: ((e: CloseEvent) => void) | null = null;
  onmessage: ((e: MessageEvent) => void) | null = null;
  constructor(readonly url: string) {
    super();
    setTimeout(() => {
      this.readyState = 3;
      const error = new Event('error');
      this.onerror?.(error);
      this.dispatchEvent(error);
      const closed = new CloseEvent('close', { code: 1006 });
      this.onclose?.(closed);
      this.dispatchEvent(closed);
    });
  }
  send() {}
  close() {
    this.readyState = 3;
  }
}
globalThis.XMLHttpRequest = RefusedRequest;
globalThis.WebSocket = RefusedSocket as unknown as typeof WebSocket;
globalThis.fetch = () => Promise.reject(new TypeError('Failed to fetch'));

await initI18n({ first: 'en', final: 'en' });

afterEach(() => {
  cleanup();
  localStorage.clear();
  sessionStorage.clear();
  delete window.__BRIVAN_IPC__;
});
