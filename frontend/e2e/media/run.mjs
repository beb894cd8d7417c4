// The media suites: voice rooms on a real media server. They need a loopback-only
// network namespace of their own (fixed ports), their own stand-in and media server. A veth
// pair without addresses keeps the engines from believing they are offline (which the app shows
// in a banner over every screen):
//
//   unshare -n -- bash -c 'ip link set lo up && ip link add brv0 type veth peer name brv1 &&
//     ip link set brv0 up && ip link set brv1 up && exec node e2e/media/run.mjs [name filter]'
//
// Chromium gets fake capture devices and loopback peer connections. Serves frontend/dist
// (build it first) and the voice modules' own test pages through vite's dev server.
import { readdir } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchBrowser } from '../support/browser.mjs';
import { registeredTests, runTests } from '../support/harness.mjs';
import { MEDIA_ARGS } from './support/media.mjs';
import { assertPrivateNetwork, startMediaServices } from './support/stack.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const only = process.argv[2];

assertPrivateNetwork();
const files = (await readdir(here)).filter((f) => f.endsWith('.media.mjs')).sort();
for (const file of files) await import(pathToFileURL(join(here, file)).href);
const tests = registeredTests().filter((t) => !only || t.name.includes(only));

let failures = 1;
const started = [];
try {
  const { stack, preview, dev } = await startMediaServices(started);
  failures = await runTests(
    tests,
    async () => {
      const closers = [];
      /** Something the test started that must end with it, also when it fails or runs late. */
      const cleanup = (close) => closers.push(close);
      const openBrowser = async () => {
        const browser = await launchBrowser({ args: MEDIA_ARGS });
        closers.push(browser.close);
        return browser.context;
      };
      const context = await openBrowser();
      const page = context.pages()[0] ?? (await context.newPage());
      return {
        value: {
          page,
          context,
          baseUrl: preview.url,
          devUrl: dev.url,
          stack,
          openBrowser,
          cleanup,
        },
        dispose: async () => {
          for (const close of closers.reverse()) await close().catch(() => {});
          await fetch(`${stack.apiUrl}/__test/reset`, { method: 'POST' }).catch(() => {});
        },
      };
    },
    // Two browsers and a host on a shared machine: more than the harness's usual 3 minutes.
    { testTimeout: 300_000 },
  );
  if (failures > 0) console.log(stack.output());
} catch (error) {
  console.log(String(error?.stack ?? error));
} finally {
  for (const service of started.reverse()) await service.stop().catch(() => {});
}
process.exit(failures === 0 && tests.length > 0 ? 0 : 1);
