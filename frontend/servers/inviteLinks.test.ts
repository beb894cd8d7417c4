import { describe, expect, test } from 'vitest';
import { settings } from '../shell/config';
import {
  buildInviteLink,
  extractInviteCode,
  INVITE_LINK_PATTERN,
  joinFormCode,
  removeInviteLink,
} from './inviteLinks';

const inviteHost = new URL(settings.inviteUrl).host;
const webHost = new URL(settings.webUrl).host;

describe('invite links in message text', () => {
  test.each([
    ['a link of the invite host', `join us: https://${inviteHost}/invite/ABCD1234 now`, 'ABCD1234'],
    ['without a scheme', `${inviteHost}/invite/abc123`, 'abc123'],
    ['the web-site host', `http://${webHost}/invite/Zz9Zz9Zz`, 'Zz9Zz9Zz'],
    ['the app scheme', 'brivan://invite/LOUNGE42', 'LOUNGE42'],
    ['the first of two links', 'brivan://invite/FIRST1 brivan://invite/SECOND2', 'FIRST1'],
    ['a longer run gives its first 10', 'brivan://invite/ABCDEFGHIJKLMN', 'ABCDEFGHIJ'],
    ['five characters are too few', 'brivan://invite/ABCDE', null],
    ['another host', 'https://elsewhere.example/invite/ABCD1234', null],
    ['no link at all', 'good game everyone', null],
  ])('%s', (_name, text, code) => {
    expect(extractInviteCode(text)).toBe(code);
  });

  test.each([
    [
      'words around the link keep their spaces',
      'hey brivan://invite/ABCD1234 see you',
      'hey  see you',
    ],
    ['a message that is only a link leaves nothing', '  brivan://invite/ABCD1234  ', ''],
    [
      'only the first link is cut',
      'brivan://invite/ONE111 and brivan://invite/TWO222',
      'and brivan://invite/TWO222',
    ],
    ['text without a link is kept, trimmed', ' plain words ', 'plain words'],
  ])('the cut-out text: %s', (_name, text, rest) => {
    expect(removeInviteLink(text)).toBe(rest);
  });

  test('the pattern is not global, so repeated use never skips a match', () => {
    expect(INVITE_LINK_PATTERN.global).toBe(false);
    expect(extractInviteCode('brivan://invite/AGAIN1')).toBe('AGAIN1');
    expect(extractInviteCode('brivan://invite/AGAIN1')).toBe('AGAIN1');
  });

  test('built links use the invite-link setting and are recognised again', () => {
    const link = buildInviteLink('QWERTY12');
    expect(link.startsWith(settings.inviteUrl.replace(/\/+$/, ''))).toBe(true);
    expect(link).toMatch(/\/invite\/QWERTY12$/);
    expect(extractInviteCode(`look: ${link}`)).toBe('QWERTY12');
  });
});

describe('the code the join form looks up', () => {
  test.each([
    [
      'a full link with an eight-character code',
      `https://${inviteHost}/invite/ABCD1234`,
      'ABCD1234',
    ],
    ['a code with spaces around it', '   LOUNGE42  ', 'LOUNGE42'],
    ['"invite/" and a code', 'invite/JOINME123', 'JOINME123'],
    ['underscores count', 'my_team_1', 'my_team_1'],
    ['the longest tail of at most 10', 'ABCDEFGHIJKL', 'CDEFGHIJKL'],
    ['three letters are looked up unchanged', 'abc', 'abc'],
    ['".." is refused', '..', null],
    ['"a/b" is refused', 'a/b', null],
    ['a path with a query is refused', '../servers/X/leave?', null],
    ['a blank field is refused', '   ', null],
    ['a dot alone is refused', '.', null],
  ])('%s', (_name, input, code) => {
    expect(joinFormCode(input)).toBe(code);
  });
});
