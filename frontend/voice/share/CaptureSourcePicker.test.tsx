import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import type { CaptureSource } from './nativeCapture';
import { CaptureSourcePicker } from './CaptureSourcePicker';

const host = vi.hoisted(() => ({
  inHost: false,
  sources: vi.fn<() => Promise<CaptureSource[]>>(),
}));
vi.mock('../../shell/host/host', () => ({
  get isHostRuntime() {
    return host.inHost;
  },
  invokeHost: (cmd: string) =>
    cmd === 'get_capture_sources' ? host.sources() : Promise.resolve(null),
  openHostChannel: () => ({ id: 1, close: () => {}, toJSON: () => '__CHANNEL__:1' }),
}));

afterEach(() => {
  host.inHost = false;
  host.sources.mockReset();
});

const presetButton = (label: string) =>
  screen.getByRole<HTMLButtonElement>('button', { name: new RegExp(label) });

function openPicker(limits: { maxWidth: number; maxHeight: number; maxFps: number }) {
  const onSelect = vi.fn();
  render(<CaptureSourcePicker open onClose={() => {}} onSelect={onSelect} {...limits} />);
  return onSelect;
}

const LABELS = ['720p 30fps', '1080p 30fps', '1080p 60fps'];

describe('the share picker’s quality row', () => {
  test.each<[string, { maxWidth: number; maxHeight: number; maxFps: number }, string[], string]>([
    [
      'a 720p channel',
      { maxWidth: 1280, maxHeight: 720, maxFps: 30 },
      ['1080p 30fps', '1080p 60fps'],
      '720p 30fps',
    ],
    [
      'a 30 fps channel',
      { maxWidth: 1920, maxHeight: 1080, maxFps: 30 },
      ['1080p 60fps'],
      '1080p 30fps',
    ],
    ['a 60 fps channel', { maxWidth: 1920, maxHeight: 1080, maxFps: 60 }, [], '1080p 30fps'],
  ])(
    '%s: "Orbels" on the disabled presets, an allowed one chosen and shared',
    (_, limits, disabled, chosen) => {
      const onSelect = openPicker(limits);
      const shown = LABELS.map((label) => {
        const button = presetButton(label);
        return [
          label,
          button.disabled,
          button.textContent?.includes('Orbels'),
          button.getAttribute('aria-pressed'),
        ];
      });
      expect(shown).toEqual(
        LABELS.map((label) => [
          label,
          disabled.includes(label),
          disabled.includes(label),
          String(label === chosen),
        ]),
      );
      fireEvent.click(screen.getByRole('button', { name: 'Share' }));
      expect(onSelect).toHaveBeenCalledWith(
        0,
        'screen',
        expect.objectContaining({ label: chosen }),
        false,
      );
    },
  );
});

describe('the share picker in the host', () => {
  const source = (id: number, sourceType: CaptureSource['sourceType'], name: string) => ({
    id,
    name,
    sourceType,
    thumbnail: '',
    width: 1920,
    height: 1080,
  });

  test('lists the sources by tab, preselects the first screen and shares the chosen one', async () => {
    host.inHost = true;
    host.sources.mockResolvedValue([
      source(7, 'window', 'Notes'),
      source(0, 'screen', 'Screen 1'),
      source(9, 'window', 'Browser'),
    ]);
    const onSelect = openPicker({ maxWidth: 1920, maxHeight: 1080, maxFps: 30 });
    await screen.findByRole('tab', { name: 'Ekranlar (1)' });
    expect(screen.getByRole('button', { name: 'Screen 1' }).getAttribute('aria-pressed')).toBe(
      'true',
    );
    fireEvent.click(screen.getByRole('tab', { name: 'Pencereler (2)' }));
    fireEvent.click(screen.getByRole('button', { name: 'Browser' }));
    fireEvent.click(screen.getByRole('button', { name: 'Share' }));
    expect(onSelect).toHaveBeenCalledWith(
      9,
      'window',
      expect.objectContaining({ label: '1080p 30fps' }),
      false,
      'Browser',
    );
  });

  test('a tab without sources says so', async () => {
    host.inHost = true;
    host.sources.mockResolvedValue([source(0, 'screen', 'Screen 1')]);
    openPicker({ maxWidth: 1920, maxHeight: 1080, maxFps: 30 });
    fireEvent.click(await screen.findByRole('tab', { name: 'Pencereler (0)' }));
    expect(screen.getByText('Pencere bulunamadı')).toBeTruthy();
  });

  test('a failed listing says so, and there is nothing to share', async () => {
    host.inHost = true;
    host.sources.mockRejectedValue(new Error('no display'));
    openPicker({ maxWidth: 1920, maxHeight: 1080, maxFps: 30 });
    await screen.findByText('Ekran kaynakları alınamadı');
    expect(screen.getByRole<HTMLButtonElement>('button', { name: 'Share' }).disabled).toBe(true);
  });
});
