import { render } from '@testing-library/react';
import { describe, expect, test } from 'vitest';
import { formatClock, formatFileSize, formatLongDate, formatMessageTime, daysAgo } from './format';
import { isGifAddress } from './gifAddress';
import { listRows } from './messageGrouping';
import { renderMarkdown } from './renderMarkdown';
import { mediaAddress } from './safeUrl';
import { twemojiFileName } from './twemoji';
import type { Message } from './types';

/** What a rendered text holds, piece by piece: "tag:text", or "text:..." for plain text. */
function pieces(text: string): string[] {
  const { container } = render(<div>{renderMarkdown(text)}</div>);
  const root = container.firstElementChild!;
  return [...root.childNodes].map((node) => {
    if (node.nodeType === Node.TEXT_NODE) return `text:${node.textContent}`;
    const element = node as HTMLElement;
    if (element.tagName === 'A') return `link:${element.getAttribute('href')}`;
    if (element.tagName === 'IMG') return `emoji:${element.getAttribute('alt')}`;
    const kind = element.classList.contains('mention--everyone')
      ? 'everyone'
      : element.classList.contains('mention')
        ? 'mention'
        : element.classList.contains('md-spoiler')
          ? 'spoiler'
          : element.tagName.toLowerCase();
    return `${kind}:${element.textContent}`;
  });
}

describe('renderMarkdown', () => {
  test.each([
    [
      'a bold run, a word and inline code, in order',
      '**bold** word `code`',
      ['strong:bold', 'text: word ', 'code:code'],
    ],
    [
      'markup does not nest: bold around italic breaks into italic runs',
      '**a *b* c**',
      ['em:a ', 'text:b', 'em: c'],
    ],
    ['the same inside inline code stays as typed', '`**a *b* c**`', ['code:**a *b* c**']],
    ['a fenced block keeps its inner text, trimmed', '```\n  let x = 1;\n```', ['pre:let x = 1;']],
    ['strike-through and spoiler', '~~gone~~ ||secret||', ['s:gone', 'text: ', 'spoiler:secret']],
    [
      '"@everyone" and "@all" in any letter case',
      '@everyone @EveryOne @ALL',
      ['everyone:@everyone', 'text: ', 'everyone:@EveryOne', 'text: ', 'everyone:@ALL'],
    ],
    [
      'an at-sign inside an e-mail address marks the rest as a mention',
      'me@example.com',
      ['text:me', 'mention:@example', 'text:.com'],
    ],
    [
      'only web addresses become links',
      'javascript:alert(1) https://ok.test/a?b=1',
      ['text:javascript:alert(1) ', 'link:https://ok.test/a?b=1'],
    ],
    [
      'markup text is never parsed as a page',
      '<img src=x onerror=alert(1)>',
      ['text:<img src=x onerror=alert(1)>'],
    ],
    [
      'no links or mentions inside a markup run',
      '**https://ok.test @all**',
      ['strong:https://ok.test @all'],
    ],
    ['emoji become pictures', 'gg 👍', ['text:gg ', 'emoji:👍']],
  ])('%s', (_name, text, expected) => {
    expect(pieces(text)).toEqual(expected);
  });

  test('links open outside, without opener or referrer; emoji load from the emoji host', () => {
    const { container } = render(<div>{renderMarkdown('see https://ok.test ❤️')}</div>);
    const link = container.querySelector('a')!;
    expect([link.target, link.rel]).toEqual(['_blank', 'noopener noreferrer']);
    expect(container.querySelector('img')!.getAttribute('src')).toBe(
      'http://127.0.0.1:8787/emoji/2764.svg',
    );
  });
});

describe('grouping and days', () => {
  const at = (iso: string, userId = 'u1', id = iso): Message => ({
    id,
    userId,
    content: '',
    createdAt: iso,
  });
  const rows = (messages: Message[]) => listRows(messages).map((r) => [r.newDay, r.compact]);

  test.each([
    [
      '4 min 59 s apart: one group',
      [at('2024-03-05T10:00:00'), at('2024-03-05T10:04:59')],
      [
        [true, false],
        [false, true],
      ],
    ],
    [
      '5 min apart: two groups',
      [at('2024-03-05T10:00:00'), at('2024-03-05T10:05:00')],
      [
        [true, false],
        [false, false],
      ],
    ],
    [
      'another author breaks the group',
      [at('2024-03-05T10:00:00'), at('2024-03-05T10:01:00', 'u2')],
      [
        [true, false],
        [false, false],
      ],
    ],
    [
      'after midnight: a new day, yet still grouped',
      [at('2024-03-05T23:58:00'), at('2024-03-06T00:01:00')],
      [
        [true, false],
        [true, true],
      ],
    ],
  ])('%s', (_name, messages, expected) => {
    expect(rows(messages)).toEqual(expected);
  });

  test('day labels count whole calendar days', () => {
    const now = new Date('2024-03-06T00:30:00').getTime();
    expect([
      daysAgo('2024-03-06T00:01:00', now),
      daysAgo('2024-03-05T23:59:00', now),
      daysAgo('2024-02-06T12:00:00', now),
    ]).toEqual([0, 1, 29]);
  });

  test('a message keeps its row while its neighbour stays, and is worked out again when it changes', () => {
    const first = at('2024-03-05T10:00:00');
    const second = at('2024-03-05T10:01:00');
    const third = at('2024-03-05T10:02:00', 'u2');
    const before = listRows([first, second]);
    const after = listRows([first, second, third]);
    expect(after[0]).toBe(before[0]);
    expect(after[1]).toBe(before[1]);
    // With the message above it gone, the second starts its group and its day.
    expect(listRows([second, third]).map((r) => [r.newDay, r.compact])).toEqual([
      [true, false],
      [false, false],
    ]);
    expect(listRows([first, second])[1]).toMatchObject({ newDay: false, compact: true });
  });

  test('a list grown at its end keeps its rows; a message changed in it gets its row anew', () => {
    const list = [
      at('2024-03-05T10:00:00'),
      at('2024-03-05T10:01:00'),
      at('2024-03-05T10:02:00', 'u2'),
    ];
    const before = listRows(list);
    const grown = listRows([...list, at('2024-03-05T10:03:00', 'u2')]);
    expect(grown.slice(0, 3)).toEqual(before);
    expect(grown[3]).toMatchObject({ newDay: false, compact: true });
    // The middle message is replaced (an edit): its row holds the new message.
    const edited = { ...list[1]!, content: 'edited' };
    const again = listRows([list[0]!, edited, list[2]!, grown[3]!.message]);
    expect(again[1]!.message).toBe(edited);
    expect(again.map((r) => [r.newDay, r.compact])).toEqual([
      [true, false],
      [false, true],
      [false, false],
      [false, true],
    ]);
  });
});

describe('formats', () => {
  const now = new Date('2024-03-06T15:00:00').getTime();
  test.each([
    ['30 s ago', '2024-03-06T14:59:30', 'now'],
    ['5 min ago', '2024-03-06T14:55:00', '5m'],
    ['59 min ago', '2024-03-06T14:00:30', '59m'],
    ['earlier today', '2024-03-06T09:05:00', '09:05'],
    ['another day', '2024-02-01T10:30:00', '01/02 10:30'],
  ])('a message of %s shows %s', (_name, time, expected) => {
    expect(formatMessageTime(time, now, 'en-GB')).toBe(expected);
  });

  test.each([
    ['2024-03-06T09:05:00', 'en-GB', '09:05'],
    ['2024-03-06T21:40:00', 'en-GB', '21:40'],
    ['not a time', 'en-GB', ''],
  ])('the clock of %s in %s is %j', (time, locale, expected) => {
    expect(formatClock(time, locale)).toBe(expected);
  });

  // Each locale keeps its own forms, also when several are used one after the other.
  test.each([
    ['en-GB', '01/02 10:30', '1 February 2024'],
    ['en-US', '02/01 10:30 AM', 'February 1, 2024'],
    ['de', '01.02. 10:30', '1. Februar 2024'],
    ['en-GB', '01/02 10:30', '1 February 2024'],
  ])('in %s another day shows %j, its separator %j', (locale, time, day) => {
    expect(formatMessageTime('2024-02-01T10:30:00', now, locale)).toBe(time);
    expect(formatLongDate('2024-02-01T10:30:00', locale)).toBe(day);
  });

  test('a separator of a time that does not parse is empty', () => {
    expect(formatLongDate('not a time', 'en-GB')).toBe('');
  });

  test.each([
    [undefined, ''],
    ['12', ''],
    [512, '512 B'],
    [1536, '1.5 KB'],
    [2.5 * 1_048_576, '2.5 MB'],
  ])('a size of %j shows %j', (bytes, expected) => {
    expect(formatFileSize(bytes)).toBe(expected);
  });

  test.each([
    ['😀', '1f600.svg'],
    ['❤️', '2764.svg'],
    ['🏳️‍🌈', '1f3f3-fe0f-200d-1f308.svg'],
    ['🇹🇷', '1f1f9-1f1f7.svg'],
  ])('%s has the image %s', (emoji, name) => {
    expect(twemojiFileName(emoji)).toBe(name);
  });
});

describe('addresses', () => {
  test.each([
    ['a GIF provider address alone', 'https://media2.giphy.com/media/x/giphy.webp', true],
    ['an address whose path ends in .gif', '  https://files.test/cat.GIF ', true],
    ['the same address after a word', 'look https://files.test/cat.gif', false],
    ['a picture that is not a GIF', 'https://files.test/cat.png', false],
    ['a script address', 'javascript:alert(1)//.gif', false],
  ])('%s is a GIF: %s', (_name, content, expected) => {
    expect(isGifAddress(content)).toBe(expected);
  });

  test.each([
    ['a media path', '/storage/uploads/a/b.png', 'http://localhost:8787/uploads/a/b.png'],
    ['a web address', 'https://cdn.test/x.png', 'https://cdn.test/x.png'],
    ['a data picture', 'data:image/png;base64,iVBORw0=', 'data:image/png;base64,iVBORw0='],
    ['a data page', 'data:text/html,<script>alert(1)</script>', undefined],
    [
      'a blob of this page',
      `blob:${window.location.origin}/123`,
      `blob:${window.location.origin}/123`,
    ],
    ['a blob of another origin', 'blob:https://evil.test/123', undefined],
  ])('%s loads from %s', (_name, path, expected) => {
    expect(mediaAddress(path)).toBe(expected);
  });
});
