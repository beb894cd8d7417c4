import { act, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import i18n from 'i18next';
import { changeLanguage } from '../shell/i18n/i18n';
import { renderRoutes } from '../test/render';
import {
  CommunityGuidelinesPage,
  LegalPage,
  PrivacyPage,
  sanitizeLegalHtml,
  TermsPage,
} from './LegalPages';

afterEach(async () => {
  await act(() => changeLanguage('en'));
});

describe('sanitising a document', () => {
  test.each([
    ['a script', '<p>a</p><script>alert(1)</script>', '<p>a</p>'],
    [
      'an event handler',
      '<p onclick="x()">a</p><span onerror="x()">b</span>',
      '<p>a</p><span>b</span>',
    ],
    ['an image', '<p>a<img src="x" onerror="alert(1)"></p>', '<p>a</p>'],
    ['a javascript address', '<a href="javascript:alert(1)">go</a>', '<a>go</a>'],
    ['a style attribute', '<p style="color:red" class="note">a</p>', '<p class="note">a</p>'],
    [
      'an unknown element keeps its text',
      '<section><h2>T</h2><div>body</div></section>',
      '<h2>T</h2>body',
    ],
    [
      'target and rel stay',
      '<a href="https://example.com/" target="_blank" rel="noopener noreferrer">x</a>',
      '<a href="https://example.com/" target="_blank" rel="noopener noreferrer">x</a>',
    ],
  ])('%s', (_name, html, expected) => {
    expect(sanitizeLegalHtml(html)).toBe(expected);
  });
});

describe('LegalPage', () => {
  test('shows the sanitised text, and English in a language without documents', async () => {
    i18n.addResourceBundle(
      'en',
      'translation',
      {
        probe: { content: '<h2>Probe</h2><img src="x"><script>window.hit = 1</script>' },
      },
      true,
    );
    const { container } = renderRoutes([
      { path: '*', element: <LegalPage titleKey="legal.terms.title" contentKey="probe.content" /> },
    ]);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Terms of Service');
    const content = container.querySelector('.legal-content') as HTMLElement;
    expect(content.innerHTML).toBe('<h2>Probe</h2>');

    await act(() => changeLanguage('de'));
    // The German table has no documents: the page shows the English one.
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Terms of Service');
    expect(content.innerHTML).toBe('<h2>Probe</h2>');
  });

  test('the title shows once, and Back returns to where the user came from, else home', () => {
    const { router } = renderRoutes(
      [
        { path: '/legal/terms', element: <TermsPage /> },
        { path: '*', element: <p>elsewhere</p> },
      ],
      ['/settings', '/legal/terms'],
    );
    expect(screen.getAllByRole('heading', { name: 'Terms of Service' })).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: '← Back' }));
    expect(router.state.location.pathname).toBe('/settings');

    const opened = renderRoutes(
      [
        { path: '/legal/terms', element: <TermsPage /> },
        { path: '*', element: <p>home</p> },
      ],
      ['/legal/terms'],
    );
    fireEvent.click(screen.getByRole('button', { name: '← Back' }));
    expect(opened.router.state.location.pathname).toBe('/');
  });

  test('Back from a document opened from the settings reopens them at the tab it was opened from', async () => {
    const { useSettingsStore } = await import('../shell/preferences/useSettingsStore');
    useSettingsStore.getState().setShowSettingsModal(false);
    const { router } = renderRoutes(
      [
        { path: '/legal/privacy', element: <PrivacyPage /> },
        { path: '*', element: <p>home</p> },
      ],
      ['/friends', { pathname: '/legal/privacy', state: { settingsTab: 'dataPrivacy' } }],
    );
    fireEvent.click(screen.getByRole('button', { name: '← Back' }));
    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/friends'));
    expect(useSettingsStore.getState()).toMatchObject({
      showSettingsModal: true,
      settingsTab: 'dataPrivacy',
    });
    useSettingsStore.getState().setShowSettingsModal(false);
  });

  test('a switch to Turkish shows the Turkish document', async () => {
    renderRoutes([{ path: '*', element: <TermsPage /> }]);
    await act(() => changeLanguage('tr'));
    expect(
      await screen.findByRole('heading', { level: 1, name: 'Kullanım Koşulları' }),
    ).toBeTruthy();
  });

  test('app links go through the router; outside links never navigate the page', () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    const { router } = renderRoutes(
      [
        { path: '/legal/community-guidelines', element: <CommunityGuidelinesPage /> },
        { path: '/legal/terms', element: <TermsPage /> },
      ],
      ['/legal/community-guidelines'],
    );
    const outside = screen.getByRole('link', { name: 'the help centre' });
    expect(outside.getAttribute('target')).toBe('_blank');
    expect(fireEvent.click(outside)).toBe(false);
    expect(open).toHaveBeenCalledWith('https://example.com/help', '_blank', 'noopener,noreferrer');
    fireEvent.click(screen.getByRole('link', { name: 'Terms of Service' }));
    expect(router.state.location.pathname).toBe('/legal/terms');
    open.mockRestore();
  });
});
