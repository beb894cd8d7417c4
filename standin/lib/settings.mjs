// The service addresses the app is built with (config/settings.json, or the file
// BRIVAN_SETTINGS names), where the stand-in needs to answer at the same places.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

export function readSettings(env = process.env) {
  const file = env.BRIVAN_SETTINGS ?? resolve(here, '../../config/settings.json');
  try {
    const parsed = JSON.parse(readFileSync(file, 'utf8'));
    return parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? parsed : {};
  } catch {
    return {};
  }
}
