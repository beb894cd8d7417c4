import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import en from './en.json';

export const SUPPORTED_LANGUAGES = ['en', 'tr', 'de', 'fr', 'ru', 'az'] as const;

export type LanguageCode = (typeof SUPPORTED_LANGUAGES)[number];

export const LANGUAGES: ReadonlyArray<{ code: LanguageCode; label: string; flag: string }> = [
  { code: 'en', label: 'English', flag: '🇬🇧' },
  { code: 'tr', label: 'Türkçe', flag: '🇹🇷' },
  { code: 'de', label: 'Deutsch', flag: '🇩🇪' },
  { code: 'fr', label: 'Français', flag: '🇫🇷' },
  { code: 'ru', label: 'Русский', flag: '🇷🇺' },
  { code: 'az', label: 'Azərbaycan', flag: '🇦🇿' },
];

export type StringTable = typeof en;

export function isSupportedLanguage(code: unknown): code is LanguageCode {
  return typeof code === 'string' && (SUPPORTED_LANGUAGES as readonly string[]).includes(code);
}

/** The browser's language as a supported code ("de-DE" gives "de"), else "en". */
export function detectLanguage(
  browserLanguage: string | undefined = navigator.language,
): LanguageCode {
  const code = (browserLanguage ?? '').slice(0, 2).toLowerCase();
  return isSupportedLanguage(code) ? code : 'en';
}

export interface StartLanguage {
  /** The language set up synchronously, before the first render. */
  first: LanguageCode;
  /** The language the page settles on. */
  final: LanguageCode;
}

/**
 * A language the user picked wins. Otherwise the browser decides, except that a browser on
 * English keeps a language stored without having been picked.
 */
export function chooseStartLanguage(
  stored: { language?: unknown; _languageChosen?: unknown },
  detected: LanguageCode,
): StartLanguage {
  if (stored._languageChosen === true && isSupportedLanguage(stored.language)) {
    return { first: stored.language, final: stored.language };
  }
  if (detected === 'en' && isSupportedLanguage(stored.language) && stored.language !== 'en') {
    return { first: detected, final: stored.language };
  }
  return { first: detected, final: detected };
}

// English ships with the main script; the other tables load on demand.
const tableLoaders: Record<Exclude<LanguageCode, 'en'>, () => Promise<{ default: unknown }>> = {
  tr: () => import('./tr.json'),
  de: () => import('./de.json'),
  fr: () => import('./fr.json'),
  ru: () => import('./ru.json'),
  az: () => import('./az.json'),
};

async function loadTable(code: LanguageCode): Promise<void> {
  if (code === 'en' || i18next.hasResourceBundle(code, 'translation')) return;
  const table = await tableLoaders[code]();
  i18next.addResourceBundle(code, 'translation', table.default, true, true);
}

/** Switches the interface language; a table that fails to load leaves the current language. */
export async function changeLanguage(code: LanguageCode): Promise<void> {
  await loadTable(code);
  await i18next.changeLanguage(code);
}

export function currentLanguage(): LanguageCode {
  const code = i18next.resolvedLanguage ?? i18next.language;
  return isSupportedLanguage(code) ? code : 'en';
}

/**
 * Keeps the page's own language on the one in use, so that upper-casing follows its rules. The
 * engine cases a text when the text or its case rule changes, not when only the language does:
 * the upper-cased texts already drawn (and those about to be redrawn with the new language's
 * words) are cased again by taking the rule off the whole page for one style pass.
 */
function followLanguage(code: string): void {
  const root = document.documentElement;
  const lang = isSupportedLanguage(code) ? code : 'en';
  if (root.lang === lang) return;
  root.lang = lang;
  root.classList.add('recasing');
  // Reading a layout value applies the styles now, with no case rule anywhere.
  void root.offsetWidth;
  root.classList.remove('recasing');
}

/**
 * Sets up the library synchronously with the first language, then settles on the final one.
 * The promise resolves once the final language's table is in place (or failed to load).
 */
export function initI18n(start: StartLanguage): Promise<void> {
  void i18next.use(initReactI18next).init({
    resources: { en: { translation: en } },
    lng: start.first,
    fallbackLng: 'en',
    supportedLngs: [...SUPPORTED_LANGUAGES],
    nsSeparator: false,
    keySeparator: '.',
    returnNull: false,
    interpolation: { escapeValue: false },
    initAsync: false,
  });
  followLanguage(start.first);
  i18next.off('languageChanged', followLanguage);
  i18next.on('languageChanged', followLanguage);
  const tables = start.first === start.final ? [start.first] : [start.first, start.final];
  return Promise.all(tables.map((code) => loadTable(code).catch(() => {})))
    .then(() => i18next.changeLanguage(start.final))
    .then(
      () => undefined,
      () => undefined,
    );
}

export { i18next };
