import { afterEach, expect, test, vi } from 'vitest';

afterEach(() => {
  vi.doUnmock('./root');
  vi.doUnmock('./preferences/useSettingsStore');
  document.body.innerHTML = '';
});

test('boot reads the preferences once, sets the language and appearance, then the other stores', async () => {
  vi.resetModules();
  const events: string[] = [];
  vi.doMock('./preferences/useSettingsStore', async (original) => {
    events.push('settings store');
    return original();
  });
  const renderApp = vi.fn(() => events.push('render'));
  vi.doMock('./root', () => ({ renderApp }));
  localStorage.setItem(
    'brivan_settings',
    JSON.stringify({ _languageChosen: true, language: 'de', theme: 'midnight', inputVolume: 0 }),
  );
  document.body.innerHTML = '<div id="root"></div>';
  const reads = vi.spyOn(Storage.prototype, 'getItem');

  history.replaceState(null, '', '/index.html?x=1');

  await import('./main');
  // The boot document's own name gives way to the app's address for it.
  expect(location.pathname + location.search).toBe('/?x=1');
  // Only the session store and what the language and appearance need are loaded with the boot.
  expect(events).toEqual([]);
  expect(document.documentElement.dataset.theme).toBe('midnight');
  await vi.waitFor(() => expect(renderApp).toHaveBeenCalledTimes(1));
  const { i18next } = await import('./i18n/i18n');
  expect(i18next.language).toBe('de');

  // The application's module creates the settings store from the same read.
  const { useSettingsStore } = await import('./preferences/useSettingsStore');
  expect(events).toEqual(['render', 'settings store']);
  expect(useSettingsStore.getState()).toMatchObject({ theme: 'midnight', inputVolume: 0 });
  expect(reads.mock.calls.filter(([key]) => key === 'brivan_settings')).toHaveLength(1);
});
