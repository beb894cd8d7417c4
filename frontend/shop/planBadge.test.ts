import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, test } from 'vitest';
import { PLAN_BADGE_CLASSES } from './plans';

test('every class a tier badge names has a rule in the badge stylesheet', () => {
  const css = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'planBadge.css'), 'utf8');
  const named = new Set(Object.values(PLAN_BADGE_CLASSES).flatMap((c) => c.split(' ')));
  const missing = [...named].filter((name) => !css.includes(`.${name} {`));
  expect(missing).toEqual([]);
});
