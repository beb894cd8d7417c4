import { act, fireEvent, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it } from 'vitest';
import { fakeApi, type FakeOutcome } from '../session/testAdapter';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { renderAt } from '../test/render';
import { LfgPage } from './LfgPage';
import { RiotLinkDialog } from './RiotLinkDialog';
import { riotLinkChanged } from './useRiotLink';

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => {
  server?.restore();
  useSettingsStore.getState().setShowSettingsModal(false);
});

function open(status: FakeOutcome, connections: FakeOutcome) {
  server = fakeApi((r) => {
    if (r.path === '/riot/status') return status;
    if (r.path === '/users/me/connections') return connections;
    return { status: 503 };
  });
  renderAt(<LfgPage />, '/lfg');
}

const RIOT = { id: 'c-riot', platform: 'riot', username: 'Ember#TR1', verified: true };

describe('the Riot gate of the matchmaking page', () => {
  it.each([
    [
      'the status says linked',
      { status: 200, data: { linked: true, username: 'Ember#TR1' } },
      { status: 500 },
    ],
    [
      'the status fails and a verified connection exists',
      'network' as const,
      { status: 200, data: [RIOT] },
    ],
  ])('shows the dashboard when %s', async (_, status, connections) => {
    open(status, connections);
    expect(await screen.findByText('Ember#TR1')).toBeTruthy();
    expect(screen.getByRole('tab', { name: 'Genel Bakış' })).toBeTruthy();
  });

  it.each([
    [
      'the status says not linked',
      { status: 200, data: { linked: false, username: null } },
      { status: 200, data: [] },
    ],
    [
      'the connection is not verified',
      { status: 500 },
      { status: 200, data: [{ ...RIOT, verified: false }] },
    ],
    ['both reads fail', { status: 500 }, 'network' as const],
  ])('asks for a link when %s', async (_, status, connections) => {
    open(status, connections);
    expect(await screen.findByText('League of Legends için Riot Hesabını Bağla')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Riot Hesabını Bağla' })).toBeTruthy();
  });
});

describe('the gate follows the link made in the settings', () => {
  const STARTED = {
    puuid: 'p-1',
    expectedIconUrl: 'http://img.test/icon/7.png',
    expectedIconId: 7,
  };

  it('the link button opens the settings at their connections section', async () => {
    open({ status: 200, data: { linked: false, username: null } }, { status: 200, data: [] });
    await userEvent.click(await screen.findByRole('button', { name: 'Riot Hesabını Bağla' }));
    expect(useSettingsStore.getState()).toMatchObject({
      showSettingsModal: true,
      settingsTab: 'connections',
    });
  });

  it('a verified link opens the gate without reopening the page', async () => {
    let linked = false;
    server = fakeApi((r) => {
      if (r.path === '/riot/status')
        return { status: 200, data: linked ? { linked, username: 'Ember#TR1' } : { linked } };
      if (r.path === '/riot/link/start') return { status: 200, data: STARTED };
      if (r.path === '/riot/link/verify') {
        linked = true;
        return { status: 200, data: { verified: true } };
      }
      return { status: 503 };
    });
    renderAt(
      <>
        <LfgPage />
        <RiotLinkDialog onClose={() => {}} onLinked={() => {}} />
      </>,
      '/lfg',
    );
    expect(await screen.findByText('League of Legends için Riot Hesabını Bağla')).toBeTruthy();
    fireEvent.change(screen.getByLabelText('Oyuncu Adı'), { target: { value: 'Ember' } });
    fireEvent.change(screen.getByLabelText('TAG'), { target: { value: 'TR1' } });
    await userEvent.click(screen.getByRole('button', { name: 'Devam Et' }));
    await userEvent.click(
      await screen.findByRole('button', { name: 'Profil İkonumu Değiştirdim, Doğrula' }),
    );
    expect(await screen.findByRole('tab', { name: 'Genel Bakış' })).toBeTruthy();
    expect(screen.queryByText('League of Legends için Riot Hesabını Bağla')).toBeNull();
  });

  it('taking the link off elsewhere closes the gate again', async () => {
    let linked = true;
    open({ status: 200, data: { linked: true, username: 'Ember#TR1' } }, { status: 500 });
    server?.restore();
    server = fakeApi((r) =>
      r.path === '/riot/status'
        ? { status: 200, data: linked ? { linked, username: 'Ember#TR1' } : { linked } }
        : { status: 503 },
    );
    expect(await screen.findByRole('tab', { name: 'Genel Bakış' })).toBeTruthy();
    linked = false;
    act(() => riotLinkChanged());
    expect(await screen.findByText('League of Legends için Riot Hesabını Bağla')).toBeTruthy();
  });
});
