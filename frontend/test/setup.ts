import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
import { initI18n } from '../shell/i18n/i18n';

await initI18n({ first: 'en', final: 'en' });

afterEach(() => {
  cleanup();
  localStorage.clear();
  sessionStorage.clear();
  delete window.__BRIVAN_IPC__;
});
