/// <reference types="vite/client" />
import type { BrivanSettings } from './shell/config';

declare global {
  const __BRIVAN_SETTINGS__: BrivanSettings;
}
