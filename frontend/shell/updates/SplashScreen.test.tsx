import { act, render, screen } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import type { DownloadEvent, UpdateInfo } from '../host/host';
import { installFakeHost } from '../../test/fakeHost';

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

interface HostScript {
  check?: () => Promise<UpdateInfo | null>;
  downloadAndInstall?: (onEvent: (e: DownloadEvent) => void) => Promise<void>;
}

async function renderSplash({ host, script = {} }: { host: boolean; script?: HostScript }) {
  if (host) installFakeHost();
  vi.resetModules();
  const { SplashScreen } = await import('./SplashScreen');
  const { updaterHost } = await import('./updaterHost');
  const { useUpdaterStore } = await import('./useUpdaterStore');
  const spies = {
    check: vi
      .spyOn(updaterHost, 'check')
      .mockImplementation(script.check ?? (() => Promise.resolve(null))),
    downloadAndInstall: vi
      .spyOn(updaterHost, 'downloadAndInstall')
      .mockImplementation(script.downloadAndInstall ?? (() => Promise.resolve())),
    restart: vi.spyOn(updaterHost, 'restart').mockResolvedValue(),
    setUpdating: vi.spyOn(updaterHost, 'setUpdating').mockResolvedValue(),
  };
  vi.useFakeTimers();
  const onComplete = vi.fn();
  const view = render(<SplashScreen onComplete={onComplete} />);
  const splash = () => view.container.querySelector('[data-splash]')!;
  return {
    spies,
    onComplete,
    view,
    phase: () => splash().getAttribute('data-splash'),
    useUpdaterStore,
  };
}

// Advances fake time and lets the promises that were waiting on it run.
async function advance(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

const status = () => screen.getByRole('status').textContent;

test('in a plain browser: checking, then starting, gone after 4.4 s, with no update request', async () => {
  const { phase, onComplete, spies } = await renderSplash({ host: false });
  expect(phase()).toBe('enter');
  await advance(100);
  expect(phase()).toBe('visible');
  await advance(1400 + 200);
  expect([phase(), status()]).toEqual(['checking', 'Güncellemeler kontrol ediliyor...']);
  await advance(1000);
  expect([phase(), status()]).toEqual(['launching', 'Başlatılıyor...']);
  await advance(1000);
  expect(phase()).toBe('exit');
  await advance(699);
  expect(onComplete).not.toHaveBeenCalled();
  await advance(1);
  expect(onComplete).toHaveBeenCalledTimes(1);
  expect(spies.check).not.toHaveBeenCalled();
});

test.each<[string, HostScript, string, number]>([
  ['no update', { check: () => Promise.resolve(null) }, 'Başlatılıyor...', 1200],
  [
    'the service unreachable',
    { check: () => Promise.reject(new Error('update check failed')) },
    'Bağlantı hatası, devam ediliyor...',
    1500,
  ],
  [
    'the download failing',
    {
      check: () => Promise.resolve({ currentVersion: '0.8.4', version: '0.9.0' }),
      downloadAndInstall: () => Promise.reject(new Error('the update signature does not match')),
    },
    'Bağlantı hatası, devam ediliyor...',
    1500,
  ],
])('in the host with %s, the app starts after the text', async (_name, script, text, wait) => {
  const { phase, onComplete, spies } = await renderSplash({ host: true, script });
  await advance(1500 + 200);
  expect([phase(), status()]).toEqual(['launching', text]);
  await advance(wait - 200);
  expect(phase()).toBe('exit');
  await advance(700);
  expect(onComplete).toHaveBeenCalledTimes(1);
  expect(spies.restart).not.toHaveBeenCalled();
  expect(spies.setUpdating).not.toHaveBeenCalled();
});

test('in the host with an update, it downloads and installs it and never lets the app start', async () => {
  let emit: (e: DownloadEvent) => void = () => {};
  let finishDownload: () => void = () => {};
  const { phase, onComplete, spies, useUpdaterStore } = await renderSplash({
    host: true,
    script: {
      check: () => Promise.resolve({ currentVersion: '0.8.4', version: '0.9.0' }),
      downloadAndInstall: (onEvent) => {
        emit = onEvent;
        return new Promise((resolve) => (finishDownload = resolve));
      },
    },
  });
  await advance(1500 + 200);
  expect([phase(), status()]).toEqual(['downloading', 'Güncelleme indiriliyor...']);
  expect(screen.getByText('%0')).toBeTruthy();
  act(() => {
    emit({ event: 'Started', data: { contentLength: 1000 } });
    emit({ event: 'Progress', data: { chunkLength: 420 } });
  });
  expect(screen.getByText('%42')).toBeTruthy();

  // A periodic check meanwhile opens no dialog and starts nothing.
  const check = spies.check.mock.calls.length;
  await act(() => useUpdaterStore.getState().checkForUpdate());
  expect(useUpdaterStore.getState().status).toBe('idle');
  expect(spies.check.mock.calls.length).toBe(check);

  act(() => finishDownload());
  await advance(200);
  expect([phase(), status()]).toEqual(['installing', 'Güncelleme yükleniyor...']);
  expect(screen.queryByText(/^%/)).toBeNull();
  expect(spies.restart).not.toHaveBeenCalled();
  await advance(800);
  expect(spies.restart).toHaveBeenCalledTimes(1);
  await advance(60_000);
  expect(onComplete).not.toHaveBeenCalled();
  expect(spies.setUpdating).not.toHaveBeenCalled();
  expect(spies.downloadAndInstall).toHaveBeenCalledTimes(1);
});

test('an update without a stated size shows 0 % until it has finished', async () => {
  let emit: (e: DownloadEvent) => void = () => {};
  await renderSplash({
    host: true,
    script: {
      check: () => Promise.resolve({ currentVersion: '0.8.4', version: '0.9.0' }),
      downloadAndInstall: (onEvent) => {
        emit = onEvent;
        return new Promise(() => {});
      },
    },
  });
  await advance(1700);
  act(() => {
    emit({ event: 'Started', data: {} });
    emit({ event: 'Progress', data: { chunkLength: 500 } });
  });
  expect(screen.getByText('%0')).toBeTruthy();
  act(() => emit({ event: 'Finished' }));
  expect(screen.getByText('%100')).toBeTruthy();
});

test('unmounting before the check cancels it', async () => {
  const { view, spies } = await renderSplash({ host: true });
  await advance(1000);
  view.unmount();
  await advance(10_000);
  expect(spies.check).not.toHaveBeenCalled();
});
