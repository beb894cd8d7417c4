import { useTranslation } from 'react-i18next';

/** A time as a long date in the viewer's language ("15 March 2024"); "" when it does not parse. */
export function useLongDate(): (iso: string | null | undefined) => string {
  const { i18n } = useTranslation();
  const locale = i18n.resolvedLanguage ?? i18n.language;
  return (iso) => {
    if (!iso) return '';
    const date = new Date(iso);
    if (Number.isNaN(date.getTime())) return '';
    return new Intl.DateTimeFormat(locale, {
      year: 'numeric',
      month: 'long',
      day: 'numeric',
    }).format(date);
  };
}
