import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import type { DownloadEvent, UpdateInfo } from '../host/host';
import { updaterHost } from './updaterHost';
import { useUpdaterStore, type UpdaterStatus } from './useUpdaterStore';

const update: UpdateInfo = {
  currentVersion: '0.8.4',
  version: '0.9.0',
  date: null,
  body: 'Notlar',
};

const store = () => useUpdaterStore.getState();

function hostWith({
  check = (): Promise<UpdateInfo | null> => Promise.resolve(update),
  events = [] as DownloadEvent[],
  download = (): Promise<void> => Promise.resolve(),
} = {}) {
  vi.spyOn(updaterHost, 'version').mockResolvedValue('0.8.4');
  vi.spyOn(updaterHost, 'check').mockImplementation(check);
  vi.spyOn(updaterHost, 'download').mockImplementation(async (onEvent) => {
    events.forEach(onEvent);
    return download();
  });
  const order: string[] = [];
  const record =
    (name: string, fail?: Error) =>
    (...args: unknown[]) => {
      order.push(args.length ? `${name}(${args.join(',')})` : name);
      return fail === undefined ? Promise.resolve() : Promise.reject(fail);
    };
  return { order, record };
}

beforeEach(() => store().reset());
afterEach(() => vi.restoreAllMocks());

test('a check with an update offers it; without one or on failure it goes back to idle', async () => {
  const cases: [string, () => Promise<UpdateInfo | null>, Partial<ReturnType<typeof store>>][] = [
    [
      'an update',
      () => Promise.resolve(update),
      { status: 'available', version: '0.9.0', changelog: 'Notlar', currentVersion: '0.8.4' },
    ],
    [
      'an update without notes',
      () => Promise.resolve({ ...update, body: null }),
      { status: 'available', changelog: null },
    ],
    ['no update', () => Promise.resolve(null), { status: 'idle', currentVersion: '0.8.4' }],
    [
      'a failure',
      () => Promise.reject(new Error('offline')),
      { status: 'idle', errorMessage: null },
    ],
  ];
  for (const [name, check, expected] of cases) {
    store().reset();
    hostWith({ check });
    await store().checkForUpdate();
    expect(store(), name).toMatchObject(expected);
  }
});

test('a check changes nothing while checking, downloading or ready', async () => {
  const check = vi.spyOn(updaterHost, 'check').mockResolvedValue(update);
  vi.spyOn(updaterHost, 'version').mockResolvedValue('0.8.4');
  for (const status of ['checking', 'downloading', 'ready'] as UpdaterStatus[]) {
    useUpdaterStore.setState({ status });
    await store().checkForUpdate();
    expect(store().status).toBe(status);
  }
  expect(check).not.toHaveBeenCalled();
});

test('a check that finds nothing drops the held update, so there is nothing to download', async () => {
  hostWith({ check: () => Promise.resolve(update) });
  await store().checkForUpdate();
  hostWith({ check: () => Promise.resolve(null) });
  await store().checkForUpdate();
  await store().startDownload();
  expect(updaterHost.download).not.toHaveBeenCalled();
  expect(store().status).toBe('idle');
});

test('the download shows progress, then ready; a failure shows its message or the fixed text', async () => {
  const sized: DownloadEvent[] = [
    { event: 'Started', data: { contentLength: 200 } },
    { event: 'Progress', data: { chunkLength: 50 } },
  ];
  const cases: [string, () => Promise<void>, Partial<ReturnType<typeof store>>][] = [
    ['success', () => Promise.resolve(), { status: 'ready', downloadProgress: 100 }],
    [
      'a failure with a message',
      () => Promise.reject(new Error('the update signature does not match the installer')),
      {
        status: 'error',
        errorMessage: 'the update signature does not match the installer',
        downloadProgress: 25,
      },
    ],
    [
      'a failure without a message',
      () => Promise.reject(new Error('')),
      { status: 'error', errorMessage: 'İndirme başarısız' },
    ],
  ];
  for (const [name, download, expected] of cases) {
    store().reset();
    hostWith({ events: sized, download });
    await store().checkForUpdate();
    await store().startDownload();
    expect(store(), name).toMatchObject(expected);
  }
});

test('installing sets the flag, installs, relaunches; a failure clears the flag again', async () => {
  const cases: [string, { install?: Error }, string[], string | null][] = [
    ['success', {}, ['setUpdating(true)', 'install', 'restart'], null],
    [
      'the install fails',
      { install: new Error('the installer could not be started') },
      ['setUpdating(true)', 'install', 'setUpdating(false)'],
      'the installer could not be started',
    ],
    [
      'the install fails without a message',
      { install: new Error('') },
      ['setUpdating(true)', 'install', 'setUpdating(false)'],
      'Yükleme başarısız',
    ],
  ];
  for (const [name, fail, calls, message] of cases) {
    store().reset();
    const { order, record } = hostWith();
    vi.spyOn(updaterHost, 'setUpdating').mockImplementation(record('setUpdating'));
    vi.spyOn(updaterHost, 'install').mockImplementation(record('install', fail.install));
    vi.spyOn(updaterHost, 'restart').mockImplementation(record('restart'));
    await store().checkForUpdate();
    await store().startDownload();
    await store().installAndRestart();
    expect(order, name).toEqual(calls);
    expect(store().errorMessage, name).toBe(message);
    expect(store().status, name).toBe(message ? 'error' : 'ready');
  }
});

test('a second press while the install runs starts no second install and keeps the flag', async () => {
  const { order, record } = hostWith();
  let finish = () => {};
  vi.spyOn(updaterHost, 'setUpdating').mockImplementation(record('setUpdating'));
  vi.spyOn(updaterHost, 'install').mockImplementation(() => {
    order.push('install');
    return new Promise<void>((resolve) => (finish = resolve));
  });
  vi.spyOn(updaterHost, 'restart').mockImplementation(record('restart'));
  await store().checkForUpdate();
  await store().startDownload();
  const first = store().installAndRestart();
  const second = store().installAndRestart();
  await vi.waitFor(() => expect(order).toContain('install'));
  finish();
  await Promise.all([first, second]);
  expect(order).toEqual(['setUpdating(true)', 'install', 'restart']);
  expect(store().status).toBe('ready');
});

test('nothing is downloaded or installed without a checked update', async () => {
  hostWith();
  const install = vi.spyOn(updaterHost, 'install');
  await store().startDownload();
  await store().installAndRestart();
  expect(updaterHost.download).not.toHaveBeenCalled();
  expect(install).not.toHaveBeenCalled();
});

test('dismiss closes only an offer or an error', () => {
  const cases: [UpdaterStatus, UpdaterStatus][] = [
    ['available', 'idle'],
    ['error', 'idle'],
    ['idle', 'idle'],
    ['checking', 'checking'],
    ['downloading', 'downloading'],
    ['ready', 'ready'],
  ];
  for (const [from, to] of cases) {
    useUpdaterStore.setState({ status: from });
    store().dismiss();
    expect(store().status, from).toBe(to);
  }
});

test('while the splash owns the update road, checks change nothing', async () => {
  hostWith();
  store().setSplashOwnsUpdates(true);
  await store().checkForUpdate();
  expect(store().status).toBe('idle');
  expect(updaterHost.check).not.toHaveBeenCalled();

  // A check already under way when the splash takes over offers nothing either.
  store().setSplashOwnsUpdates(false);
  let answer: (value: UpdateInfo) => void = () => {};
  hostWith({ check: () => new Promise((resolve) => (answer = resolve)) });
  const running = store().checkForUpdate();
  await Promise.resolve();
  store().setSplashOwnsUpdates(true);
  answer(update);
  await running;
  expect(store().status).toBe('idle');
});
