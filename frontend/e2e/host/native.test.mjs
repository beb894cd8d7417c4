// The host's native commands, called from the real page of the real host.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, readlinkSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  invoke,
  launchHost,
  sleep,
  startDesktop,
  waitFor,
  windowGeometry as hostWindowGeometry,
} from '../support/host.mjs';

let desktop;
let host;
const children = [];

before(async () => {
  desktop = await startDesktop();
  host = await launchHost({ desktop });
});

after(async () => {
  for (const c of children) if (c.exitCode === null) c.kill('SIGKILL');
  await host?.stop();
  await desktop?.stop();
});

const call = (command, args) => invoke(host.page, command, args);

const windowGeometry = () => hostWindowGeometry(desktop);

// A plain X client window with this title, placed and sized by its geometry.
async function openWindow(title, geometry) {
  const child = spawn('xmessage', ['-title', title, '-geometry', geometry, title], {
    env: desktop.env,
    stdio: 'ignore',
  });
  children.push(child);
  const id = await waitFor(
    () =>
      new Promise((resolve) => {
        const probe = spawn('xdotool', ['search', '--name', `^${title}$`], { env: desktop.env });
        let out = '';
        probe.stdout.on('data', (d) => (out += d));
        probe.on('exit', () => resolve(Number(out.trim().split('\n')[0]) || null));
      }),
    { what: `window ${title}` },
  );
  return { child, id };
}

describe('dispatcher', () => {
  test('names match byte for byte, the rest is not found', async () => {
    for (const name of ['Greet', 'get_platform ', 'GET_PLATFORM', 'detect-running-games']) {
      assert.deepEqual(await call(name), { ok: false, error: `Command ${name} not found` });
    }
  });

  test('the simple commands answer', async () => {
    assert.deepEqual(await call('greet', { name: 'Ada' }), {
      ok: true,
      value: 'Hello, Ada! Welcome to Brivan.',
    });
    assert.deepEqual(await call('greet', { name: '' }), {
      ok: true,
      value: 'Hello, ! Welcome to Brivan.',
    });
    assert.deepEqual(await call('get_platform'), { ok: true, value: 'linux' });
    assert.deepEqual(await call('stop_capture'), { ok: true, value: null });
    assert.deepEqual(await call('stop_capture'), { ok: true, value: null });
    assert.deepEqual(await call('set_updating', { updating: false }), { ok: true, value: null });
  });

  test('arguments are checked before anything runs', async () => {
    const cases = [
      [
        'set_updating',
        {},
        'invalid args `updating` for command `set_updating`: command set_updating missing required key updating',
      ],
      [
        'set_updating',
        { updating: 'true' },
        'invalid args `updating` for command `set_updating`: invalid type: string "true", expected a boolean',
      ],
      [
        'start_capture',
        { sourceId: -1, sourceType: 'screen', fps: 30 },
        'invalid args `sourceId` for command `start_capture`: invalid value: integer `-1`, expected u32',
      ],
      [
        'start_capture',
        { sourceId: 0.5, sourceType: 'screen', fps: 30 },
        'invalid args `sourceId` for command `start_capture`: invalid type: floating point `0.5`, expected u32',
      ],
      [
        'set_window_mode',
        { mode: 7 },
        'invalid args `mode` for command `set_window_mode`: invalid type: integer `7`, expected a string',
      ],
    ];
    for (const [command, args, error] of cases) {
      assert.deepEqual(await call(command, args), { ok: false, error });
    }
    const bytes = await host.page.evaluate(() =>
      window.__BRIVAN_IPC__.invoke('greet', new Uint8Array([1, 2])).then(
        (v) => ({ ok: true, v }),
        (e) => ({ ok: false, e: String(e) }),
      ),
    );
    assert.deepEqual(bytes, {
      ok: false,
      e: 'invalid args `name` for command `greet`: command greet expected a value for key name but the IPC call used a bytes payload',
    });
  });
});

describe('window modes', () => {
  test('"medium" sizes from the monitor and centres, "full" maximises, others do nothing', async () => {
    assert.deepEqual(await call('set_window_mode', { mode: 'medium' }), { ok: true, value: null });
    const medium = await waitFor(
      async () => {
        const g = await windowGeometry();
        return g && g.WIDTH === 1440 && g.HEIGHT === 810 ? g : null;
      },
      { what: 'the medium size' },
    );
    assert.ok(
      Math.abs(medium.X - 240) <= 2 && Math.abs(medium.Y - 135) <= 30,
      JSON.stringify(medium),
    );

    for (const mode of ['Full', 'MEDIUM', '']) {
      assert.deepEqual(await call('set_window_mode', { mode }), { ok: true, value: null });
    }
    assert.equal((await windowGeometry()).WIDTH, 1440);

    assert.deepEqual(await call('set_window_mode', { mode: 'full' }), { ok: true, value: null });
    await waitFor(async () => (await windowGeometry())?.WIDTH === 1920, { what: 'maximised' });
    await call('set_window_mode', { mode: 'medium' });
    await waitFor(async () => (await windowGeometry())?.WIDTH === 1440, { what: 'medium again' });
  });
});

describe('start at login', () => {
  test('switches the autostart entry, which launches with --minimized', async () => {
    const entry = join(desktop.env.XDG_CONFIG_HOME, 'autostart/brivan.desktop');
    assert.deepEqual(await call('get_autostart'), { ok: true, value: false });
    assert.deepEqual(await call('set_autostart', { enabled: true, more: { x: 1 } }), {
      ok: true,
      value: null,
    });
    assert.ok(existsSync(entry));
    assert.match(readFileSync(entry, 'utf8'), /^Exec=\S*brivan --minimized$/m);
    assert.deepEqual(await call('get_autostart'), { ok: true, value: true });
    assert.deepEqual(await call('plugin:autostart|is_enabled'), { ok: true, value: true });
    assert.deepEqual(await call('set_autostart', { enabled: false }), { ok: true, value: null });
    assert.ok(!existsSync(entry));
    assert.deepEqual(await call('get_autostart'), { ok: true, value: false });
  });
});

describe('running games', () => {
  test('a process named like a game is found, with its own letter case', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'brivan-game-'));
    try {
      assert.deepEqual(await call('detect_running_games'), { ok: true, value: null });
      // A native program whose name is a game's without ".exe" (the desktop's
      // archive manager) is no game.
      copyFileSync('/bin/sleep', join(dir, 'ark'));
      const ark = spawn(join(dir, 'ark'), ['600'], { stdio: 'ignore' });
      children.push(ark);
      await waitFor(() => readlinkSync(`/proc/${ark.pid}/exe`).endsWith('/ark'), { what: 'ark' });
      assert.deepEqual(await call('detect_running_games'), { ok: true, value: null });
      ark.kill('SIGKILL');
      copyFileSync('/bin/sleep', join(dir, 'LeagueClient.exe'));
      const game = spawn(join(dir, 'LeagueClient.exe'), ['600'], { stdio: 'ignore' });
      children.push(game);
      const found = await waitFor(async () => (await call('detect_running_games')).value, {
        what: 'the game',
      });
      assert.deepEqual(found, { game_name: 'League of Legends', process_name: 'LeagueClient.exe' });
      // Keys in the record's own order, as the host wrote them.
      assert.deepEqual(Object.keys(found), ['process_name', 'game_name']);
      game.kill('SIGKILL');
      await waitFor(async () => (await call('detect_running_games')).value === null, {
        what: 'no game',
      });
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe('capture', () => {
  let editor;

  before(async () => {
    editor = await openWindow('Editor notes', '640x360+50+50');
    await openWindow('Brivan beta', '640x360+80+80');
  });

  test('sources: screens first, then shareable windows with thumbnails', async () => {
    const { ok, value } = await call('get_capture_sources');
    assert.ok(ok);
    assert.deepEqual(value.map((s) => [s.sourceType, s.id]).slice(0, 1), [['screen', 0]]);
    const screen = value[0];
    // Keys in the record's own order, as the host wrote them.
    for (const source of value) {
      assert.deepEqual(Object.keys(source), [
        'id',
        'name',
        'sourceType',
        'thumbnail',
        'width',
        'height',
      ]);
    }
    assert.equal(screen.width, 1920);
    assert.equal(screen.height, 1080);
    const names = value.map((s) => s.name);
    assert.ok(!names.some((n) => n.includes('Brivan')), names.join());
    const win = value.find((s) => s.name === 'Editor notes');
    assert.ok(win, names.join());
    assert.equal(win.sourceType, 'window');
    assert.equal(win.id, editor.id);
    assert.ok(value.indexOf(win) > value.indexOf(screen));
    const sizes = await host.page.evaluate(
      async (list) => {
        const out = [];
        for (const s of list) {
          const img = new Image();
          img.src = s.thumbnail;
          await img.decode();
          out.push([img.naturalWidth, img.naturalHeight]);
        }
        return out;
      },
      [screen, win],
    );
    assert.deepEqual(sizes[0], [240, 135]);
    assert.equal(sizes[1][0], 240);
    assert.equal(sizes[1][1], Math.trunc((win.height * 240) / win.width));
  });

  // Channels that collect what arrives, in the page.
  const open = (name) =>
    host.page.evaluate((n) => {
      window.__frames ??= {};
      const got = (window.__frames[n] = { count: 0, bad: 0, last: null, order: [] });
      const channel = window.__BRIVAN_IPC__.channel((data) => {
        const b = new Uint8Array(data);
        const complete =
          b.length > 4 &&
          b[0] === 0xff &&
          b[1] === 0xd8 &&
          b[b.length - 2] === 0xff &&
          b[b.length - 1] === 0xd9;
        if (!complete) got.bad++;
        got.count++;
        got.last = data;
      });
      window.__channels ??= {};
      window.__channels[n] = channel;
      return channel.toJSON();
    }, name);
  const count = (name) => host.page.evaluate((n) => window.__frames[n].count, name);
  const state = (name) => host.page.evaluate((n) => ({ ...window.__frames[n], last: null }), name);
  const lastSize = (name) =>
    host.page.evaluate(async (n) => {
      const bitmap = await createImageBitmap(
        new Blob([window.__frames[n].last], { type: 'image/jpeg' }),
      );
      return [bitmap.width, bitmap.height];
    }, name);

  test('frames are complete JPEGs of the full source, and a newer capture silences the older', async () => {
    const a = await open('a');
    assert.deepEqual(
      await call('start_capture', { sourceId: 0, sourceType: 'screen', fps: 1, channel: a }),
      {
        ok: true,
        value: null,
      },
    );
    // fps 1: the first frame comes at once, not after a second.
    await waitFor(async () => (await count('a')) >= 1, { what: 'the first frame' });
    assert.deepEqual(await lastSize('a'), [1920, 1080]);

    const b = await open('b');
    await call('start_capture', { sourceId: editor.id, sourceType: 'window', fps: 30, channel: b });
    const aWhenBStarted = await count('a');
    await waitFor(async () => (await count('b')) >= 5, { what: 'frames of the window' });
    assert.equal(await count('a'), aWhenBStarted);
    const [w, h] = await lastSize('b');
    const listed = (await call('get_capture_sources')).value.find((s) => s.id === editor.id);
    assert.deepEqual([w, h], [listed.width, listed.height]);

    // A call with a bad channel is refused and the running capture goes on.
    assert.deepEqual(
      await call('start_capture', { sourceId: 0, sourceType: 'screen', fps: 30, channel: 12 }),
      {
        ok: false,
        error:
          'invalid args `channel` for command `start_capture`: invalid channel value `12`, expected a string in the `__CHANNEL__:ID` format',
      },
    );
    const bBefore = await count('b');
    await waitFor(async () => (await count('b')) >= bBefore + 3, { what: 'more frames' });

    // Stopping ends it: nothing more arrives while a later capture streams. A frame already on
    // its way through the socket when the stop was answered may still land first.
    assert.deepEqual(await call('stop_capture'), { ok: true, value: null });
    let bStopped = await count('b');
    await waitFor(
      async () => {
        await sleep(300);
        const now = await count('b');
        const quiet = now === bStopped;
        bStopped = now;
        return quiet;
      },
      { what: 'the stopped capture to fall quiet' },
    );
    const c = await open('c');
    await call('start_capture', { sourceId: 0, sourceType: 'screen', fps: 30, channel: c });
    await waitFor(async () => (await count('c')) >= 3, { what: 'the later capture' });
    assert.equal(await count('b'), bStopped);
    await call('stop_capture');
    for (const n of ['a', 'b', 'c']) assert.equal((await state(n)).bad, 0);
  });

  test('frames are shrunk to the canvas the page names, and never enlarged', async () => {
    const cases = [
      { name: 'small', width: 960, height: 540, sent: [960, 540] },
      { name: 'tall', width: 1920, height: 720, sent: [1920, 720] },
      { name: 'large', width: 3840, height: 2160, sent: [1920, 1080] },
    ];
    for (const c of cases) {
      const channel = await open(c.name);
      await call('start_capture', {
        sourceId: 0,
        sourceType: 'screen',
        fps: 30,
        channel,
        width: c.width,
        height: c.height,
      });
      await waitFor(async () => (await count(c.name)) >= 2, { what: `frames for ${c.name}` });
      assert.deepEqual(await lastSize(c.name), c.sent, c.name);
    }
    await call('stop_capture');
  });

  test('frames travel over the loopback socket named in the policy', async () => {
    const frames = await host.page.evaluate(() => window.__BRIVAN_FRAMES__ ?? null);
    assert.ok(frames, 'the host gives the page its frame socket');
    const { origin } = new URL(frames.url);
    assert.match(frames.url, /^ws:\/\/127\.0\.0\.1:\d+\/frames$/);
    assert.match(frames.token, /^[0-9a-f]{64}$/);
    const policy = await host.page.evaluate(
      () => document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
    );
    const connect = policy
      .split(';')
      .map((d) => d.trim())
      .find((d) => d.startsWith('connect-src'));
    assert.ok(connect.split(/\s+/).includes(origin.replace(/^http/, 'ws')), connect);

    // A connection without this launch's token is turned away.
    const refused = await host.page.evaluate(
      (url) =>
        new Promise((resolve) => {
          const ws = new WebSocket(`${url}?token=${'0'.repeat(64)}&channel=1`);
          let messages = 0;
          ws.onmessage = () => messages++;
          ws.onclose = () => resolve(messages);
        }),
      frames.url,
    );
    assert.equal(refused, 0);

    // The channel's frames are WebSocket binary frames of its own connection.
    const seen = [];
    const onSocket = (ws) => {
      if (!ws.url().startsWith(frames.url)) return;
      ws.on('framereceived', ({ payload }) =>
        seen.push(typeof payload === 'string' ? -1 : payload.length),
      );
    };
    host.page.on('websocket', onSocket);
    const s = await open('socket');
    await call('start_capture', { sourceId: 0, sourceType: 'screen', fps: 30, channel: s });
    await waitFor(async () => (await count('socket')) >= 3 && seen.length >= 3, {
      what: 'frames on the socket',
    });
    await call('stop_capture');
    host.page.off('websocket', onSocket);
    assert.ok(
      seen.every((n) => n > 1000),
      JSON.stringify(seen),
    );
  });

  test('sources that do not resolve send nothing', async () => {
    const cases = [
      { sourceId: 1, sourceType: 'screen' }, // the monitor count
      { sourceId: 0, sourceType: 'Screen' }, // a window of id 0
    ];
    for (const [i, source] of cases.entries()) {
      const name = `none${i}`;
      const channel = await open(name);
      assert.deepEqual(await call('start_capture', { ...source, fps: 30, channel }), {
        ok: true,
        value: null,
      });
    }
    const check = await open('check');
    await call('start_capture', { sourceId: 0, sourceType: 'screen', fps: 30, channel: check });
    await waitFor(async () => (await count('check')) >= 3, { what: 'a capture that resolves' });
    await call('stop_capture');
    assert.equal(await count('none0'), 0);
    assert.equal(await count('none1'), 0);
  });

  test('closing the shared window stops its frames', async () => {
    const gone = await openWindow('Short lived', '300x200+400+400');
    const d = await open('d');
    await call('start_capture', { sourceId: gone.id, sourceType: 'window', fps: 30, channel: d });
    await waitFor(async () => (await count('d')) >= 2, { what: 'frames of the window' });
    gone.child.kill('SIGKILL');
    await waitFor(
      async () => !(await call('get_capture_sources')).value.some((s) => s.name === 'Short lived'),
      { what: 'the window to go' },
    );
    const after = await count('d');
    const e = await open('e');
    // The closed window's thread keeps cycling without frames until the next start.
    await call('start_capture', { sourceId: 0, sourceType: 'screen', fps: 30, channel: e });
    await waitFor(async () => (await count('e')) >= 3, { what: 'the next capture' });
    assert.ok((await count('d')) <= after + 1);
    await call('stop_capture');
  });
});

describe('without an X display', () => {
  test('the screens the toolkit knows are listed without thumbnails, and no windows', async () => {
    const bare = await startDesktop();
    const env = { ...bare.env, QT_QPA_PLATFORM: 'offscreen', DISPLAY: '' };
    const offscreen = await launchHost({ desktop: { ...bare, env } });
    try {
      const { ok, value } = await invoke(offscreen.page, 'get_capture_sources');
      assert.ok(ok);
      assert.ok(value.length >= 1);
      for (const [i, s] of value.entries()) {
        assert.equal(s.sourceType, 'screen');
        assert.equal(s.id, i);
        assert.equal(s.thumbnail, '');
        assert.ok(s.width > 0 && s.height > 0);
      }
    } finally {
      await offscreen.stop();
      await bare.stop();
    }
  });
});
