import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import type { StringTable } from './i18n';

type Leaves<T, Prefix extends string = ''> = {
  [K in keyof T & string]: T[K] extends string ? `${Prefix}${K}` : Leaves<T[K], `${Prefix}${K}.`>;
}[keyof T & string];

/** Every key the English table holds. */
export type TranslationKey = Leaves<StringTable>;

export type TranslationValues = Record<string, string | number>;

/**
 * Looks a text up in the current language, then English, then the fallback, then shows the key.
 * A key that no table holds must come with its fallback text.
 */
export interface Translate {
  (key: TranslationKey, values?: TranslationValues): string;
  (key: TranslationKey, fallback: string, values?: TranslationValues): string;
  (key: string, fallback: string, values?: TranslationValues): string;
}

export function useT(): Translate {
  const { t } = useTranslation();
  const translate = useCallback(
    (
      key: string,
      fallbackOrValues?: string | TranslationValues,
      maybeValues?: TranslationValues,
    ) => {
      const [fallback, values] =
        typeof fallbackOrValues === 'string'
          ? [fallbackOrValues, maybeValues]
          : [undefined, fallbackOrValues];
      // A number `count` also chooses the key's plural form (`key_one`, `key_other`, ...).
      const count = typeof values?.count === 'number' ? { count: values.count } : {};
      return t(key, { defaultValue: fallback ?? key, replace: values ?? {}, ...count });
    },
    [t],
  );
  return translate;
}
