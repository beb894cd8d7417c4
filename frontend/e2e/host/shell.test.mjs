// The desktop shell in the real host: the start window, close to tray, the tray
// icon and menu, one instance per user with "brivan://" links handed over, the
// start-up link and the framework commands' capability.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { chmodSync, mkdirSync, statSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import {
  chooseTrayItem,
  clickTray,
  invoke,
  launchHost,
  onDesktop,
  privateRuntime,
  sleep,
  startDesktop,
  trayIcon,
  waitFor,
} from '../support/host.mjs';
import { browserScript } from '../support/recordingBrowser.mjs';
import { openSignedIn, signInTokens } from '../support/session.mjs';

let desktop;
// A browser that takes every page and shows none: the desktop's opener reports it opened.
let browser;

before(async () => {
  desktop = await startDesktop({ tray: true });
  browser = browserScript(desktop, 'exit 0\n');
});

after(async () => {
  await desktop?.stop();
});

const sh = (command, env) => onDesktop(desktop, command, env);

async function start(args = [], env = {}) {
  const runtime = env.XDG_RUNTIME_DIR ?? privateRuntime(desktop);
  // No browser is started by links the opener hands to the desktop.
  const host = await launchHost({
    desktop,
    args,
    env: { BROWSER: browser, XDG_RUNTIME_DIR: runtime, ...env },
  });
  host.runtime = runtime;
  await host.page.evaluate(() => {
    window.__shellEvents = [];
    for (const name of ['tray-click', 'deep-link-received', 'deep-link://new-url']) {
      window.__BRIVAN_IPC__.listen(name, (payload) => window.__shellEvents.push([name, payload]));
    }
  });
  return host;
}

// A later launch of the executable with the same runtime directory.
async function secondLaunch(host, args) {
  const second = await launchHost({
    desktop,
    args,
    attach: false,
    env: { XDG_RUNTIME_DIR: host.runtime },
  });
  return second.exited;
}

const events = (host) => host.page.evaluate(() => window.__shellEvents);
const value = async (host, command, args) => {
  const answer = await invoke(host.page, command, args);
  assert.ok(answer.ok, `${command}: ${answer.error}`);
  return answer.value;
};
const visible = (host) => value(host, 'plugin:window|is_visible');

async function closeRequest() {
  await sh(`wmctrl -c Brivan`);
}

describe('start window and tray', () => {
  let host;
  before(async () => {
    host = await start();
  });
  after(async () => {
    await host?.stop();
  });

  test('opens at the sign-in size from the primary monitor, frameless, fixed and shown', async () => {
    // 1920 x 1080 at scale 1: 30 % of the width, that over 1.35.
    assert.deepEqual(await value(host, 'plugin:window|inner_size'), { width: 576, height: 427 });
    assert.equal(await visible(host), true);
    assert.equal(await value(host, 'plugin:window|is_decorated'), false);
    assert.equal(await value(host, 'plugin:window|is_resizable'), false);
    const icon = await trayIcon(desktop);
    assert.ok(icon.width > 0, 'the tray holds the icon');
  });

  test('a close request hides the window to the tray and the process lives on', async () => {
    await closeRequest();
    await waitFor(async () => !(await visible(host)), { what: 'the window to hide' });
    assert.equal(host.proc.exitCode, null);
  });

  test("the sign-in window's close button hides it to the tray as well", async () => {
    await clickTray(desktop, 1);
    await waitFor(() => visible(host), { what: 'the window to show' });
    await host.page.getByRole('button', { name: 'Close' }).click();
    await waitFor(async () => !(await visible(host)), { what: 'the window to hide' });
    assert.equal(host.proc.exitCode, null);
  });

  test('a left click on the tray icon restores the medium window, once for its press and once for its release', async () => {
    await host.page.evaluate(() => (window.__shellEvents.length = 0));
    await clickTray(desktop, 1);
    await waitFor(() => visible(host), { what: 'the window to show' });
    assert.deepEqual(await value(host, 'plugin:window|inner_size'), { width: 1440, height: 810 });
    assert.equal(await value(host, 'plugin:window|is_resizable'), true);
    await waitFor(async () => (await events(host)).length >= 2, { what: 'both tray clicks' });
    assert.deepEqual(await events(host), [
      ['tray-click', 'medium'],
      ['tray-click', 'medium'],
    ]);
  });

  test('a right click opens the menu and does not restore; "Show Brivan" does', async () => {
    await value(host, 'plugin:window|hide');
    await host.page.evaluate(() => (window.__shellEvents.length = 0));
    await chooseTrayItem(desktop, 0);
    await waitFor(() => visible(host), { what: 'the window to show' });
    assert.deepEqual(await events(host), [['tray-click', 'medium']]);
  });

  test('the web view stays on the app scheme', async () => {
    await host.page.evaluate(() => {
      location.href = 'https://example.invalid/';
    });
    await sleep(300);
    assert.match(await host.page.evaluate(() => location.href), /^app:\/\/localhost\//);
  });

  test('"Quit" ends the process with exit code 0 while the window is hidden', async () => {
    await value(host, 'plugin:window|hide');
    await chooseTrayItem(desktop, 1);
    assert.deepEqual(await host.exited, { code: 0, signal: null });
  });
});

describe('framework commands', () => {
  let host;
  before(async () => {
    host = await start();
  });
  after(async () => {
    await host?.stop();
  });

  test('answer by the capability of window "main"', async () => {
    const cases = [
      ['plugin:app|version', undefined, { ok: true, value: '0.8.4' }],
      ['plugin:app|name', undefined, { ok: true, value: 'Brivan' }],
      ['plugin:app|identifier', undefined, { ok: true, value: 'com.brivan.app' }],
      [
        'plugin:window|set_position',
        { value: { x: 0, y: 0 } },
        { ok: false, error: 'Command plugin:window|set_position not allowed by ACL' },
      ],
      [
        'plugin:deep-link|register',
        { protocol: 'x' },
        { ok: false, error: 'Command plugin:deep-link|register not allowed by ACL' },
      ],
      // Granted, but nothing here can carry it out: a clear refusal, not a silent success.
      [
        'plugin:menu|new',
        {},
        { ok: false, error: 'plugin:menu|new is not available on this platform' },
      ],
      [
        'plugin:tray|new',
        {},
        { ok: false, error: 'plugin:tray|new is not available on this platform' },
      ],
      [
        'plugin:window|set_size',
        {},
        {
          ok: false,
          error:
            'invalid args `value` for command `set_size`: expected a size with a non-negative width and height',
        },
      ],
      [
        'plugin:opener|open_url',
        { url: 'file:///etc/passwd' },
        { ok: false, error: 'Not allowed to open url file:///etc/passwd' },
      ],
      [
        'plugin:opener|open_url',
        { url: 'https://brivan.invalid/checkout' },
        { ok: true, value: null },
      ],
      ['plugin:opener|open_url', { url: 'mailto:help@brivan.invalid' }, { ok: true, value: null }],
      [
        'plugin:opener|open_url',
        {},
        {
          ok: false,
          error:
            'invalid args `url` for command `open_url`: command open_url missing required key url',
        },
      ],
      ['plugin:deep-link|get_current', undefined, { ok: true, value: null }],
    ];
    for (const [command, args, expected] of cases) {
      assert.deepEqual(await invoke(host.page, command, args), expected, command);
    }
  });

  test('the sign-out shrink: frameless, fixed, 580 x 480, centred', async () => {
    for (const [command, args] of [
      ['plugin:window|set_decorations', { value: false }],
      ['plugin:window|set_resizable', { value: false }],
      ['plugin:window|set_min_size', { width: 580, height: 480 }],
      ['plugin:window|set_size', { width: 580, height: 480 }],
      ['plugin:window|center'],
    ]) {
      await value(host, command, args);
    }
    assert.deepEqual(await value(host, 'plugin:window|inner_size'), { width: 580, height: 480 });
    assert.equal(await value(host, 'plugin:window|is_resizable'), false);
    const position = await value(host, 'plugin:window|outer_position');
    const monitor = await value(host, 'plugin:window|current_monitor');
    const area = monitor.workArea;
    assert.equal(position.y, area.position.y + Math.floor((area.size.height - 480) / 2));
  });
});

describe('closing during an update', () => {
  test('after set_updating(true) a close request closes the window and ends the process', async () => {
    const host = await start();
    try {
      const answer = await invoke(host.page, 'set_updating', { updating: true });
      assert.deepEqual(answer, { ok: true, value: null });
      await closeRequest();
      assert.deepEqual(await host.exited, { code: 0, signal: null });
    } finally {
      await host.stop();
    }
  });
});

describe('second launch', () => {
  let host;
  before(async () => {
    host = await start();
  });
  after(async () => {
    await host?.stop();
  });

  const cases = [
    { name: 'no arguments only brings the window forward', args: [], link: null },
    {
      name: 'an invite link is forwarded whole',
      args: ['brivan://invite/abc'],
      link: 'brivan://invite/abc',
    },
    { name: 'start at login only brings the window forward', args: ['--minimized'], link: null },
    { name: 'an upper-case prefix is not a link', args: ['BRIVAN://invite/abc'], link: null },
    { name: 'an argument shorter than the prefix is not a link', args: ['brivan:/'], link: null },
    {
      name: 'of two links only the first',
      args: ['brivan://invite/one', 'brivan://invite/two'],
      link: 'brivan://invite/one',
    },
    {
      name: 'a link holding "|" arrives cut there',
      args: ['brivan://auth/callback?token=a|b'],
      link: 'brivan://auth/callback?token=a',
    },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      await value(host, 'plugin:window|hide');
      await host.page.evaluate(() => (window.__shellEvents.length = 0));
      assert.deepEqual(await secondLaunch(host, c.args), { code: 0, signal: null });
      assert.equal(await visible(host), true);
      assert.deepEqual(await events(host), c.link ? [['deep-link-received', c.link]] : []);
    });
  }

  test('the lock and the socket sit in a directory only the user can enter', () => {
    assert.equal(statSync(host.runtime).mode & 0o077, 0);
    assert.ok(statSync(join(host.runtime, 'com.brivan.app-sic')).isSocket());
  });
});

describe('start-up link', () => {
  const cases = [
    {
      name: 'one link is the current link',
      args: ['brivan://invite/abc'],
      current: ['brivan://invite/abc'],
    },
    {
      name: 'a link with a further argument is not',
      args: ['brivan://invite/abc', '--minimized'],
      current: null,
    },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const host = await start(c.args);
      try {
        assert.deepEqual(await value(host, 'plugin:deep-link|get_current'), c.current);
        assert.deepEqual(await events(host), [], 'no deep-link-received at start-up');
      } finally {
        await host.stop();
      }
    });
  }
});

describe('the desktop opens brivan links', () => {
  test('a link opened through the desktop reaches the running instance', async () => {
    // The desktop's own runtime directory: the launched handler must find this host.
    const host = await start([], { XDG_RUNTIME_DIR: desktop.env.XDG_RUNTIME_DIR });
    try {
      await waitFor(
        async () =>
          (await sh('xdg-mime query default x-scheme-handler/brivan')) === 'brivan.desktop',
        {
          what: 'the scheme handler',
        },
      );
      await sh("xdg-open 'brivan://invite/fromdesktop'");
      await waitFor(async () => (await events(host)).length > 0, { what: 'the link' });
      assert.deepEqual(await events(host), [['deep-link-received', 'brivan://invite/fromdesktop']]);
    } finally {
      await host.stop();
    }
  });
});

describe('one instance, whatever happens', () => {
  test('two launches at the same moment end as one instance', async () => {
    const runtime = privateRuntime(desktop);
    const launches = await Promise.all(
      [0, 1].map(() => launchHost({ desktop, attach: false, env: { XDG_RUNTIME_DIR: runtime } })),
    );
    try {
      const first = await Promise.race(launches.map((l, i) => l.exited.then((r) => ({ i, r }))));
      assert.deepEqual(first.r, { code: 0, signal: null });
      assert.equal(launches[1 - first.i].proc.exitCode, null, 'the other one runs on');
    } finally {
      await Promise.all(launches.map((l) => l.stop()));
    }
  });

  test('a running instance that never answers does not hold a second launch', async () => {
    const runtime = privateRuntime(desktop);
    // Holds the lock and the socket, reads nothing and answers nothing.
    const holder = spawn(
      'flock',
      ['--nonblock', join(runtime, 'com.brivan.app-sim'), 'sleep', '600'],
      { stdio: 'ignore' },
    );
    const silent = createServer(() => {});
    await new Promise((r) => silent.listen(join(runtime, 'com.brivan.app-sic'), r));
    try {
      await waitFor(
        async () =>
          (await sh(
            `flock --nonblock ${join(runtime, 'com.brivan.app-sim')} true && echo free`,
          )) === '',
        {
          what: 'the lock to be held',
        },
      );
      const second = await launchHost({
        desktop,
        attach: false,
        args: ['brivan://invite/abc'],
        env: { XDG_RUNTIME_DIR: runtime },
      });
      assert.deepEqual(await second.exited, { code: 0, signal: null });
    } finally {
      silent.close();
      holder.kill();
    }
  });

  test('a socket directory that others can enter is not used', async () => {
    const open = join(desktop.home, 'open-runtime');
    mkdirSync(open, { recursive: true });
    chmodSync(open, 0o777);
    const host = await start([], { XDG_RUNTIME_DIR: open, TMPDIR: privateRuntime(desktop) });
    try {
      assert.throws(() => statSync(join(open, 'com.brivan.app-sic')));
    } finally {
      await host.stop();
    }
  });
});

describe('a desktop without a tray', () => {
  let bare;
  before(async () => {
    bare = await startDesktop();
  });
  after(async () => {
    await bare?.stop();
  });

  // Nothing could bring a hidden window back and no menu offers "Quit": every close quits.
  const closes = [
    {
      name: "the window manager's close quits the app, and says why once",
      close: () => new Promise((r) => execFile('wmctrl', ['-c', 'Brivan'], { env: bare.env }, r)),
    },
    {
      name: "the sign-in window's close button quits the app",
      close: (host) => host.page.getByRole('button', { name: 'Close' }).click(),
    },
    {
      name: "the title bar's close button quits the app",
      signedIn: true,
      close: (host) =>
        host.page.locator('.title-bar').getByRole('button', { name: 'Close' }).click(),
    },
  ];
  test('a browser sign-in whose browser cannot be opened says so and frees the buttons', async () => {
    // The desktop's web browser fails to start.
    const failing = browserScript(bare, 'exit 1\n');
    const host = await launchHost({ desktop: bare, env: { BROWSER: failing } });
    try {
      await host.page.getByRole('button', { name: 'Google' }).click();
      await host.page
        .getByRole('alert')
        .filter({ hasText: 'browser could not be opened' })
        .waitFor();
      for (const name of ['Google', 'Steam'])
        assert.equal(await host.page.getByRole('button', { name }).isEnabled(), true, name);
    } finally {
      await host.stop();
    }
  });

  for (const c of closes) {
    test(c.name, async () => {
      const host = await launchHost({ desktop: bare });
      try {
        if (c.signedIn) await openSignedIn(host.page, await signInTokens());
        await c.close(host);
        assert.deepEqual(await host.exited, { code: 0, signal: null });
        const told = host.output.stderr
          .split('\n')
          .filter((line) => line.includes('no system tray'));
        assert.equal(told.length, 1, host.output.stderr);
      } finally {
        await host.stop();
      }
    });
  }
});

describe('process', () => {
  test('restart ends this process with 0 and starts one that takes the instance over', async () => {
    const host = await start();
    const socket = join(host.runtime, 'com.brivan.app-sic');
    const old = statSync(socket, { bigint: true });
    invoke(host.page, 'plugin:process|restart').catch(() => {});
    assert.deepEqual(await host.exited, { code: 0, signal: null });
    // The new process listens on the same debugging port and owns a new socket: a file made
    // anew, whose inode number the file system may have handed out again.
    await waitFor(
      () => {
        const now = statSync(socket, { bigint: true, throwIfNoEntry: false });
        return now && (now.ino !== old.ino || now.ctimeNs !== old.ctimeNs);
      },
      { what: 'the new instance', timeout: 30000 },
    );
    const endpoint = `http://127.0.0.1:${host.port}`;
    const page = await waitFor(
      async () => {
        const browser = await chromium.connectOverCDP(endpoint, { noDefaults: true });
        const found = browser
          .contexts()
          .flatMap((c) => c.pages())
          .find((p) => p.url().startsWith('app://localhost'));
        if (!found) await browser.close();
        return found;
      },
      { what: 'the new page', timeout: 30000 },
    );
    await page.waitForFunction(() => !!window.__BRIVAN_IPC__);
    await invoke(page, 'plugin:process|exit', { code: 0 }).catch(() => {});
    await waitFor(() => !statSync(socket, { throwIfNoEntry: false }), {
      what: 'the new instance to end',
    });
  });
});
