import { useTranslation } from 'react-i18next';

/**
 * The language the app shows, as the locale for dates, times and numbers: the user's choice,
 * never the browser's own. Components that use it draw again when the language changes.
 */
export function useLocale(): string {
  const { i18n } = useTranslation();
  return i18n.resolvedLanguage ?? i18n.language;
}
