import { act, render, screen } from '@testing-library/react';
import { memo } from 'react';
import { afterEach, describe, expect, test } from 'vitest';
import { useSettingsStore } from '../preferences/useSettingsStore';
import en from './en.json';
import { changeLanguage, chooseStartLanguage, detectLanguage, SUPPORTED_LANGUAGES } from './i18n';
import { useLocale } from './useLocale';
import { useT } from './useT';

afterEach(async () => {
  await changeLanguage('en');
});

describe('start language', () => {
  test.each([
    ['German browser, nothing stored', 'de-DE', {}, 'de'],
    ['Brazilian Portuguese browser', 'pt-BR', {}, 'en'],
    ['no browser language', '', {}, 'en'],
    ['Turkish picked, German browser', 'de-DE', { language: 'tr', _languageChosen: true }, 'tr'],
    ['French stored but not picked, English browser', 'en-US', { language: 'fr' }, 'fr'],
    ['French stored but not picked, German browser', 'de', { language: 'fr' }, 'de'],
    ['an unsupported language picked', 'de', { language: 'pt', _languageChosen: true }, 'de'],
  ])('%s starts in %s', (_name, browser, stored, expected) => {
    expect(chooseStartLanguage(stored, detectLanguage(browser)).final).toBe(expected);
  });

  test('the first render uses the picked or detected language', () => {
    expect(chooseStartLanguage({ language: 'fr' }, 'en')).toEqual({ first: 'en', final: 'fr' });
  });
});

function Text({
  k,
  fallback,
  values,
}: {
  k: string;
  fallback?: string;
  values?: Record<string, string | number>;
}) {
  const t = useT();
  return <p>{fallback === undefined ? t(k as 'otp.resendIn', values) : t(k, fallback, values)}</p>;
}

describe('lookup', () => {
  test.each([
    ['en', 'Resend in 42s'],
    ['tr', '42sn sonra tekrar gonder'],
  ] as const)('otp.resendIn in %s', async (lang, expected) => {
    await act(() => changeLanguage(lang));
    render(<Text k="otp.resendIn" values={{ seconds: 42 }} />);
    expect(screen.getByText(expected)).toBeTruthy();
  });

  // Keys that no table holds: the screens' own fixed texts show whatever the language.
  const FIXED: [string, string][] = [
    ['bottomBar.noActivity', 'Henüz aktivite yok'],
    ['contextMenu.addFriend', 'Arkadaş Ekle'],
    ['friends.requestSent', 'Arkadaşlık isteği gönderildi'],
    ['friends.requestFailed', 'İstek gönderilemedi'],
    ['friends.addPlaceholder', 'Kullanıcı adı girin'],
    ['contextMenu.friendRemoved', 'Arkadaşlıktan çıkarıldı'],
    ['contextMenu.memberKicked', 'Kullanıcı atıldı'],
    ['nav.shop', 'Mağaza'],
    ['voice.connecting', 'Connecting...'],
  ];
  test.each(SUPPORTED_LANGUAGES)('a fallback-only key shows its fixed text in %s', async (lang) => {
    await act(() => changeLanguage(lang));
    render(
      <>
        {FIXED.map(([key, fixed]) => (
          <Text key={key} k={key} fallback={fixed} />
        ))}
      </>,
    );
    expect(screen.getAllByRole('paragraph').map((p) => p.textContent)).toEqual(
      FIXED.map(([, fixed]) => fixed),
    );
  });

  test('a key the tables hold wins over the fallback; an unknown key shows itself', () => {
    render(
      <>
        <Text k="common.offline" fallback="Baglanti yok" />
        <Text k="nowhere.atAll" />
        <Text k="chat.typing" fallback="{{user}} yazıyor..." values={{ user: 'Ada' }} />
      </>,
    );
    expect(screen.getByText('No connection. Check your internet.')).toBeTruthy();
    expect(screen.getByText('nowhere.atAll')).toBeTruthy();
    expect(screen.getByText('Ada yazıyor...')).toBeTruthy();
  });

  test('setLanguage re-renders the texts and remembers the choice', async () => {
    render(<Text k="status.dnd" />);
    expect(screen.getByText('Do Not Disturb')).toBeTruthy();
    act(() => useSettingsStore.getState().setLanguage('tr'));
    expect(await screen.findByText('Rahatsız Etmeyin', {}, { timeout: 15_000 })).toBeTruthy();
    expect(JSON.parse(localStorage.getItem('brivan_settings') ?? '{}')).toMatchObject({
      language: 'tr',
      _languageChosen: true,
    });
  });
});

describe('memoised rows', () => {
  // A row of a long list is drawn again only when its props change, or the language does.
  const Row = memo(function Row() {
    const t = useT();
    const locale = useLocale();
    return (
      <p>
        {t('status.dnd')} · {new Intl.NumberFormat(locale).format(1234.5)}
      </p>
    );
  });

  test('follow each change of language, texts and number forms alike', async () => {
    render(<Row />);
    expect(screen.getByText('Do Not Disturb · 1,234.5')).toBeTruthy();
    await act(() => changeLanguage('de'));
    expect(screen.getByText(/· 1\.234,5$/)).toBeTruthy();
    await act(() => changeLanguage('tr'));
    expect(screen.getByText('Rahatsız Etmeyin · 1.234,5')).toBeTruthy();
  });
});

describe('string tables', () => {
  function leaves(table: object, prefix = ''): [string, string][] {
    return Object.entries(table).flatMap(([k, v]): [string, string][] =>
      typeof v === 'string' ? [[`${prefix}${k}`, v]] : leaves(v as object, `${prefix}${k}.`),
    );
  }
  const variables = (text: string) => [...text.matchAll(/{{(\w+)}}/g)].map((m) => m[1]).sort();
  const english = new Map(leaves(en));

  test.each(SUPPORTED_LANGUAGES.filter((l) => l !== 'en'))(
    '%s holds only English keys, each with the same placeholders',
    async (lang) => {
      const table = ((await import(`./${lang}.json`)) as { default: object }).default;
      for (const [key, text] of leaves(table)) {
        // A language has plural forms of its own (Russian "few" and "many"): each stands for
        // the English key's "other" form, or the key itself where English has no such form.
        const plural = /_(zero|two|few|many)$/.test(key) ? key.replace(/_\w+$/, '_other') : key;
        const source = english.get(plural) ?? english.get(plural.replace(/_other$/, ''));
        expect(source, key).toBeTypeOf('string');
        expect(text.trim(), key).not.toBe('');
        expect(variables(text), key).toEqual(variables(source ?? ''));
      }
    },
  );
});

describe("the page's language", () => {
  test('follows every change, so that Turkish upper case keeps its dotted capital', async () => {
    await act(() => changeLanguage('tr'));
    expect(document.documentElement.lang).toBe('tr');
    await act(() => changeLanguage('de'));
    expect(document.documentElement.lang).toBe('de');
    await act(() => changeLanguage('en'));
    expect(document.documentElement.lang).toBe('en');
  });
});

test.each([
  ['en', 1, '1 member'],
  ['en', 5, '5 members'],
  ['de', 1, '1 Mitglied'],
  ['de', 5, '5 Mitglieder'],
  ['ru', 1, '1 участник'],
  ['ru', 2, '2 участника'],
  ['ru', 5, '5 участников'],
  ['tr', 1, '1 üye'],
])('a count chooses the plural form: %s %i', async (lang, count, expected) => {
  await act(() => changeLanguage(lang as (typeof SUPPORTED_LANGUAGES)[number]));
  function Count() {
    const t = useT();
    return <p>{t('server.memberCount', { count })}</p>;
  }
  render(<Count />);
  expect(screen.getByText(expected)).toBeTruthy();
});

test.each(SUPPORTED_LANGUAGES)(
  'a fixed text after a count keeps its own plural in %s',
  async (lang) => {
    await act(() => changeLanguage(lang));
    function Counts() {
      const t = useT();
      const text = (count: number) =>
        t('nowhere.members', { one: 'member', other: 'members' }, { count });
      return <p>{[0, 1, 2, 5, 21].map(text).join(' ')}</p>;
    }
    render(<Counts />);
    expect(screen.getByText('members member members members members')).toBeTruthy();
  },
);
