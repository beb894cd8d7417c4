import { cleanup, configure } from '@testing-library/react';
import { afterEach } from 'vitest';
import { initI18n } from '../shell/i18n/i18n';

// findBy and waitFor give up after one second by default; on a loaded two-core machine a lazy
// panel's first import alone can take longer than that.
configure({ asyncUtilTimeout: 10_000 });

await initI18n({ first: 'en', final: 'en' });

afterEach(() => {
  cleanup();
  localStorage.clear();
  sessionStorage.clear();
  delete window.__BRIVAN_IPC__;
});
