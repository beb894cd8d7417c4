import { useMemo } from 'react';
import { i18next, type StringTable } from './i18n';
import { useLanguageKey } from './useLocale';

// A plural form ("memberCount_one") is reached through its key ("memberCount").
type Key<K extends string> =
  K extends `${infer Base}_${'zero' | 'one' | 'two' | 'few' | 'many' | 'other'}` ? Base : K;

type Leaves<T, Prefix extends string = ''> = {
  [K in keyof T & string]: T[K] extends string
    ? `${Prefix}${Key<K>}`
    : Leaves<T[K], `${Prefix}${K}.`>;
}[keyof T & string];

/** Every key the English table holds. */
export type TranslationKey = Leaves<StringTable>;

export type TranslationValues = Record<string, string | number>;

/** A fixed text that follows a count: `one` for exactly one, `other` for every other number. */
export interface CountedText {
  one: string;
  other: string;
}

/**
 * Looks a text up in the current language, then English, then the fallback, then shows the key.
 * A key that no table holds must come with its fallback text.
 */
export interface Translate {
  (key: TranslationKey, values?: TranslationValues): string;
  (key: TranslationKey, fallback: string, values?: TranslationValues): string;
  (key: string, fallback: string, values?: TranslationValues): string;
  (key: string, fallback: CountedText, values: TranslationValues & { count: number }): string;
}

const isCounted = (x: unknown): x is CountedText =>
  typeof x === 'object' &&
  x !== null &&
  typeof (x as CountedText).one === 'string' &&
  typeof (x as CountedText).other === 'string';

function translate(
  key: string,
  fallbackOrValues?: string | CountedText | TranslationValues,
  maybeValues?: TranslationValues,
): string {
  const [given, values] =
    typeof fallbackOrValues === 'string' || isCounted(fallbackOrValues)
      ? [fallbackOrValues, maybeValues]
      : [undefined, fallbackOrValues];
  // A fixed text keeps the plural rule of the language it is written in, whatever the user's.
  const fallback = isCounted(given) ? (values?.count === 1 ? given.one : given.other) : given;
  // A number `count` also chooses the key's plural form (`key_one`, `key_other`, ...).
  const count = typeof values?.count === 'number' ? { count: values.count } : {};
  return i18next.t(key, { defaultValue: fallback ?? key, replace: values ?? {}, ...count });
}

/** The translate function; a new one whenever the language changes, so memoised views redraw. */
export function useT(): Translate {
  const language = useLanguageKey();
  return useMemo(
    (): Translate =>
      (...args: Parameters<typeof translate>) =>
        translate(...args),
    // The texts follow the language, which the function reads when it is called.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [language],
  );
}
