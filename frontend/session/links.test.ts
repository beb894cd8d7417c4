import { describe, expect, it } from 'vitest';
import { parseAuthCallback, parseCallbackFragment, parseInviteLink } from './links';

describe('parseInviteLink', () => {
  it.each([
    ['brivan://invite/JOINME123', 'JOINME123'],
    ['brivan://invite/abc123', 'abc123'],
    ['brivan://invite/ABCDEFGHIJ', 'ABCDEFGHIJ'],
    ['brivan://invite/LOUNGE42/', 'LOUNGE42'],
    ['brivan://invite/LOUNGE42?ref=x', 'LOUNGE42'],
    ['brivan://invite/ABC', null],
    ['brivan://invite/', null],
    ['brivan://invite/-LOUNGE42', null],
    ['https://brivan.example/invite/LOUNGE42', null],
    ['brivan://auth/callback?token=a&refresh=b', null],
  ])('%s → %s', (url, code) => expect(parseInviteLink(url)).toBe(code));
});

describe('parseAuthCallback', () => {
  it.each([
    [
      'brivan://auth/callback?token=a1&refresh=r1',
      { kind: 'tokens', accessToken: 'a1', refreshToken: 'r1' },
    ],
    [
      'brivan://auth/callback?type=profile&oauth_profile_token=p1&email=n%40b.test&provider=google',
      { kind: 'profile', profileToken: 'p1', email: 'n@b.test', provider: 'google' },
    ],
    [
      'brivan://auth/callback?type=profile&oauth_profile_token=p2',
      { kind: 'profile', profileToken: 'p2', email: '', provider: '' },
    ],
    ['brivan://auth/callback?token=a1', null],
    ['brivan://auth/callback?type=profile&email=x', null],
    ['brivan://auth/callback', null],
    ['brivan://auth/callbackX?token=a&refresh=b', null],
    ['brivan://invite/LOUNGE42', null],
  ])('%s', (url, result) => expect(parseAuthCallback(url)).toEqual(result));
});

describe('parseCallbackFragment', () => {
  it.each([
    ['access_token=a&refresh_token=r', { kind: 'tokens', accessToken: 'a', refreshToken: 'r' }],
    [
      'type=profile&oauth_profile_token=p&email=e%40x.io&provider=steam',
      { kind: 'profile', profileToken: 'p', email: 'e@x.io', provider: 'steam' },
    ],
    ['access_token=a', null],
    ['', null],
  ])('%j', (fragment, result) => expect(parseCallbackFragment(fragment)).toEqual(result));
});
