import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { UpdateDialog } from './UpdateDialog';
import { useUpdaterStore, type UpdaterState, type UpdaterStatus } from './useUpdaterStore';

const actions = {
  startDownload: vi.fn(() => Promise.resolve()),
  dismiss: vi.fn(),
  installAndRestart: vi.fn(() => Promise.resolve()),
  checkForUpdate: vi.fn(() => Promise.resolve()),
};

function show(state: Partial<UpdaterState>) {
  useUpdaterStore.setState({ ...actions, ...state });
  return render(<UpdateDialog />);
}

beforeEach(() => useUpdaterStore.getState().reset());
afterEach(() => vi.clearAllMocks());

test.each<[UpdaterStatus, string | null, string[]]>([
  ['idle', null, []],
  ['checking', null, []],
  ['available', 'Yeni Güncelleme Mevcut!', ['Şimdi Güncelle', 'Sonra']],
  ['downloading', 'Güncelleme İndiriliyor...', []],
  ['ready', 'Güncelleme Hazır!', ['Yeniden Başlat']],
  ['error', 'Güncelleme Hatası', ['Tekrar Dene', 'Kapat']],
])('%s: title %s, buttons %j, the first one focused', (status, title, buttons) => {
  show({ status });
  if (!title) {
    expect(screen.queryByRole('dialog')).toBeNull();
    return;
  }
  const dialog = screen.getByRole('dialog', { name: title });
  const shown = within(dialog).queryAllByRole('button');
  expect(shown.map((b) => b.textContent)).toEqual(buttons);
  if (shown[0]) expect(document.activeElement).toBe(shown[0]);
});

test.each<[string, UpdaterStatus, keyof typeof actions]>([
  ['Şimdi Güncelle', 'available', 'startDownload'],
  ['Sonra', 'available', 'dismiss'],
  ['Yeniden Başlat', 'ready', 'installAndRestart'],
  ['Tekrar Dene', 'error', 'checkForUpdate'],
  ['Kapat', 'error', 'dismiss'],
])('"%s" runs its action', async (label, status, action) => {
  show({ status });
  await userEvent.click(screen.getByRole('button', { name: label }));
  expect(actions[action]).toHaveBeenCalledTimes(1);
});

test('the offer names both versions and keeps the notes as written', () => {
  show({ status: 'available', currentVersion: '0.8.4', version: '0.9.0', changelog: 'Bir\nİki' });
  expect(screen.getByText('v0.8.4 → v0.9.0')).toBeTruthy();
  expect(screen.getByRole('heading', { name: 'Değişiklikler' })).toBeTruthy();
  expect(screen.getByText((_, el) => el?.textContent === 'Bir\nİki')).toBeTruthy();
});

test('missing versions show "?" and no notes show no heading', () => {
  show({ status: 'available', currentVersion: null, version: null, changelog: null });
  expect(screen.getByText('v? → v?')).toBeTruthy();
  expect(screen.queryByRole('heading', { name: 'Değişiklikler' })).toBeNull();
});

test('the download shows its percentage and bar', () => {
  show({ status: 'downloading', downloadProgress: 42 });
  expect(screen.getByText('%42')).toBeTruthy();
  expect(screen.getByRole('progressbar').getAttribute('aria-valuenow')).toBe('42');
  expect(screen.getByText('Lütfen bekleyin, güncelleme indiriliyor...')).toBeTruthy();
});

test('the error shows the failure message when there is one', () => {
  show({ status: 'error', errorMessage: 'Yükleme başarısız' });
  expect(screen.getByText('Güncelleme sırasında bir hata oluştu.')).toBeTruthy();
  expect(screen.getByText('Yükleme başarısız')).toBeTruthy();
});

test('neither Escape nor a click on the backdrop closes it', async () => {
  show({ status: 'available' });
  await userEvent.keyboard('{Escape}');
  const backdrop = screen.getByRole('dialog').parentElement!;
  await userEvent.click(backdrop);
  expect(actions.dismiss).not.toHaveBeenCalled();
  expect(screen.getByRole('dialog')).toBeTruthy();
});
