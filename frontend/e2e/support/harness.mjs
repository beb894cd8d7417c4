// A small test harness shared by the plain-browser and host-mode suites.
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { frontendDir } from './preview.mjs';

export const artifactsDir = join(frontendDir, 'e2e/artifacts');

const registered = [];

/** Registers a test: fn receives the fixtures the runner provides. */
export function test(name, fn) {
  registered.push({ name, fn });
}

export function registeredTests() {
  return registered.splice(0);
}

export async function screenshot(page, name) {
  await mkdir(artifactsDir, { recursive: true });
  await page.screenshot({ path: join(artifactsDir, `${name}.png`) });
}

/**
 * Resolves once every animation of the page that ends (entrances, fades, transitions) has
 * ended; looping ones are left running.
 */
export function animationsEnded(page) {
  return page.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((animation) => animation.effect?.getComputedTiming().iterations !== Infinity)
        .map((animation) => animation.finished.catch(() => undefined)),
    ),
  );
}

/** Polls fn until it returns a truthy value; fails with message after the given number of tries. */
export async function waitUntil(fn, message, { tries = 100, interval = 50 } = {}) {
  for (let i = 0; i < tries; i += 1) {
    const value = await fn();
    if (value) return value;
    await new Promise((r) => setTimeout(r, interval));
  }
  throw new Error(`gave up waiting: ${message}`);
}

/**
 * Runs tests one after another; prints a closing "N passed, N failed" line and
 * returns the failure count. A fixture that cannot be made fails its test, and so
 * does a test that runs past `testTimeout` ms (its fixtures are then disposed of,
 * which ends whatever it still waits on).
 */
export async function runTests(tests, makeFixtures, { testTimeout = 180000 } = {}) {
  let passed = 0;
  let failed = 0;
  for (const { name, fn } of tests) {
    let fixtures;
    let timer;
    try {
      fixtures = await makeFixtures();
      const late = new Promise((resolve, reject) => {
        timer = setTimeout(
          () => reject(new Error(`the test ran past ${testTimeout / 1000} s`)),
          testTimeout,
        );
      });
      await Promise.race([fn(fixtures.value), late]);
      passed += 1;
      console.log(`  ok  ${name}`);
    } catch (error) {
      failed += 1;
      console.log(`  FAIL ${name}\n${String(error?.stack ?? error).replace(/^/gm, '       ')}`);
    } finally {
      clearTimeout(timer);
      await fixtures?.dispose();
    }
  }
  console.log(`e2e: ${passed} passed, ${failed} failed`);
  return failed;
}
