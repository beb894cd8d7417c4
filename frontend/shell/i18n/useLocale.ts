import { useSyncExternalStore } from 'react';
import { i18next } from './i18n';

// One subscription to the library per component, and nothing built on mount: lists mount and
// drop rows by the hundred while they scroll, and each row shows texts and times.
const subscribe = (onChange: () => void) => {
  i18next.on('languageChanged', onChange);
  return () => i18next.off('languageChanged', onChange);
};
const shownLanguage = () => i18next.resolvedLanguage ?? i18next.language;

/**
 * The language the app shows, as the locale for dates, times and numbers: the user's choice,
 * never the browser's own. Components that use it draw again when the language changes.
 */
export function useLocale(): string {
  return useSyncExternalStore(subscribe, shownLanguage, shownLanguage);
}

const chosenLanguage = () => `${i18next.language}|${i18next.resolvedLanguage ?? ''}`;

/** Changes whenever the language chosen or the one its texts come from changes. */
export function useLanguageKey(): string {
  return useSyncExternalStore(subscribe, chosenLanguage, chosenLanguage);
}
