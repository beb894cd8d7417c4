import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeApi, type FakeOutcome } from '../session/testAdapter';
import { RiotLinkDialog } from './RiotLinkDialog';

const STARTED = {
  status: 200,
  data: { puuid: 'p-1', expectedIconUrl: 'http://img.test/icon/7.png', expectedIconId: 7 },
};

let server: ReturnType<typeof fakeApi> | undefined;
let verifyAnswers: FakeOutcome[] = [];
let startAnswer: FakeOutcome = STARTED;

function open() {
  server = fakeApi((request) => {
    if (request.path === '/riot/link/start') return startAnswer;
    if (request.path === '/riot/link/verify') return verifyAnswers.shift() ?? { status: 500 };
    return { status: 404 };
  });
  const onClose = vi.fn();
  const onLinked = vi.fn();
  render(<RiotLinkDialog onClose={onClose} onLinked={onLinked} />);
  return { onClose, onLinked };
}

const settle = () => act(() => vi.advanceTimersByTimeAsync(0));
const type = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });

async function continueWith(name: string, tag: string) {
  type('Oyuncu Adı', name);
  type('TAG', tag);
  fireEvent.click(screen.getByRole('button', { name: 'Devam Et' }));
  await settle();
}

const verifyButton = () =>
  screen.getByRole('button', { name: 'Profil İkonumu Değiştirdim, Doğrula' });

beforeEach(() => {
  vi.useFakeTimers();
  verifyAnswers = [];
  startAnswer = STARTED;
});
afterEach(() => {
  server?.restore();
  vi.useRealTimers();
});

describe('RiotLinkDialog', () => {
  it.each([
    ['', 'TR1'],
    ['Ember', '  '],
  ])('an empty part of the Riot ID (%j # %j) says so and sends nothing', async (name, tag) => {
    open();
    await continueWith(name, tag);
    expect(screen.getByRole('alert').textContent).toBe('Riot ID gerekli');
    expect(server?.seen).toEqual([]);
  });

  it('starts with the trimmed ID and the preselected region, then counts down from 10:00', async () => {
    open();
    await continueWith('  Ember ', ' TR1 ');
    expect(server?.seen.map((r) => r.body)).toEqual([
      { gameName: 'Ember', tagLine: 'TR1', region: 'TR' },
    ]);
    expect(screen.getByText('Ember#TR1')).toBeTruthy();
    expect(screen.getByText('İkon ID: 7')).toBeTruthy();
    expect(screen.getByText('10:00')).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(61_000));
    expect(screen.getByText('08:59')).toBeTruthy();
  });

  it('a failed start keeps what was typed and shows the API message, else its own text', async () => {
    open();
    startAnswer = { status: 404, data: { message: 'Riot account not found' } };
    await continueWith('Nobody', 'X1');
    expect(screen.getByRole('alert').textContent).toBe('Riot account not found');
    expect(screen.getByLabelText<HTMLInputElement>('Oyuncu Adı').value).toBe('Nobody');
    startAnswer = 'network';
    fireEvent.click(screen.getByRole('button', { name: 'Devam Et' }));
    await settle();
    expect(screen.getByRole('alert').textContent).toBe('Hesap bulunamadı');
    expect(screen.getByLabelText<HTMLInputElement>('TAG').value).toBe('X1');
  });

  it('when the 600 s run out it is back at the input; a new start gives 600 s again', async () => {
    open();
    await continueWith('Ember', 'TR1');
    await act(() => vi.advanceTimersByTimeAsync(599_000));
    expect(screen.getByText('00:01')).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    expect(screen.getByRole('alert').textContent).toBe('Süre doldu, tekrar deneyin');
    expect(screen.getByLabelText<HTMLInputElement>('Oyuncu Adı').value).toBe('Ember');

    fireEvent.click(screen.getByRole('button', { name: 'Devam Et' }));
    await settle();
    expect(screen.getByText('10:00')).toBeTruthy();
  });

  it.each([
    [{ status: 200, data: { verified: false } }, 'Profil ikonu eşleşmedi'],
    [{ status: 200, data: { verified: false, error: 'Icon is still 4568' } }, 'Icon is still 4568'],
    [{ status: 400, data: { message: 'The link has expired' } }, 'The link has expired'],
    ['network' as const, 'Doğrulama başarısız'],
  ])('a refused verify (%j) says %j and can be tried again', async (answer, text) => {
    const { onLinked } = open();
    await continueWith('Ember', 'TR1');
    verifyAnswers = [answer, { status: 200, data: { verified: true } }];
    fireEvent.click(verifyButton());
    await settle();
    expect(screen.getByRole('alert').textContent).toBe(text);

    fireEvent.click(verifyButton());
    await settle();
    expect(server?.seen.at(-1)?.body).toEqual({ puuid: 'p-1', region: 'TR' });
    expect(screen.getByText('Riot hesabınız başarıyla bağlandı!')).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(1_999));
    expect(onLinked).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(onLinked).toHaveBeenCalledTimes(1);
  });

  it('verifies in the region chosen at the start', async () => {
    open();
    fireEvent.change(screen.getByLabelText('Bölge'), { target: { value: 'EUW' } });
    await continueWith('Nova', 'EUW');
    verifyAnswers = [{ status: 200, data: { verified: true } }];
    fireEvent.click(verifyButton());
    await settle();
    expect(server?.seen.map((r) => r.body)).toEqual([
      { gameName: 'Nova', tagLine: 'EUW', region: 'EUW' },
      { puuid: 'p-1', region: 'EUW' },
    ]);
  });

  it('lists the eight regions, Türkiye first and chosen', () => {
    open();
    const select = screen.getByLabelText<HTMLSelectElement>('Bölge');
    expect([...select.options].map((o) => o.value)).toEqual([
      'TR',
      'EUW',
      'EUNE',
      'NA',
      'KR',
      'JP',
      'BR',
      'OCE',
    ]);
    expect(select.value).toBe('TR');
  });

  it('closes from its close button and its backdrop', () => {
    const { onClose } = open();
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    const backdrop = document.querySelector('.modal-backdrop');
    if (backdrop) fireEvent.mouseDown(backdrop);
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
