import { describe, expect, it } from 'vitest';
import { channelPermissionOverrideSchema, inviteInfoSchema } from '../servers/serverAnswers';
import { v } from '../shell/records/check';
import { voiceAnswers } from '../voice/voiceRecords';
import { profileAnswers } from './profileRecords';

const read = <S extends v.GenericSchema>(schema: S, value: unknown) => {
  const result = v.safeParse(schema, value);
  return result.success ? result.output : 'dropped';
};

describe('profile records', () => {
  it.each<[string, v.GenericSchema, unknown, unknown]>([
    [
      'a thin profile',
      profileAnswers.profile,
      { id: 'u', username: 'bora' },
      { connections: null, featuredMatches: null, createdAt: null },
    ],
    [
      'lists keep what passes',
      profileAnswers.profile,
      {
        id: 'u',
        username: 'b',
        connections: [{ id: 'c', platform: 'steam' }, { platform: 'riot' }],
      },
      { connections: [{ id: 'c', verified: false, metadata: null }] },
    ],
    [
      'a featured match with huge figures',
      profileAnswers.featuredMatches,
      [{ matchId: 'm', kills: 1e308 }],
      [{ kills: 1_000_000 }],
    ],
    [
      'activity of the wrong shape',
      profileAnswers.otherActivity,
      { activity: 'playing' },
      { activity: null },
    ],
    ['a thin activity', profileAnswers.activity, {}, { isPlaying: false, progressMs: null }],
    [
      'a recent game with a numeric id',
      profileAnswers.recentGames,
      [{ appId: 570, name: 'Dota' }],
      [{ appId: '570', playtimeMinutes: 0 }],
    ],
    [
      'metadata keeps its texts',
      profileAnswers.connections,
      [{ id: 'c', platform: 'riot', metadata: { puuid: 'p', n: 5 } }],
      [{ metadata: { puuid: 'p' } }],
    ],
  ])('%s', (_, schema, value, expected) => {
    expect(read(schema, value)).toMatchObject(expected as object);
  });

  it.each<[string, v.GenericSchema, unknown]>([
    ['a profile without a name', profileAnswers.profile, { id: 'u' }],
    ['mutual friends that are no list', profileAnswers.mutualFriends, { friends: [] }],
    ['a banner answer without an address', profileAnswers.banner, {}],
  ])('%s is dropped', (_, schema, value) => {
    expect(read(schema, value)).toBe('dropped');
  });
});

describe('server and voice answers', () => {
  it.each<[string, v.GenericSchema, unknown, unknown]>([
    [
      'an override with unknown values inherits',
      channelPermissionOverrideSchema,
      { roleId: 'r', sendMessages: 'YES', readMessages: 'DENY' },
      { sendMessages: null, readMessages: 'DENY' },
    ],
    [
      'a thin invite',
      inviteInfoSchema,
      { server: { id: 's', name: 'S' } },
      { valid: false, code: '', server: { memberCount: 0 } },
    ],
    [
      'a token without a media server',
      voiceAnswers.token,
      { token: '' },
      { configured: false, qualityLimits: null },
    ],
    [
      'limits out of range are left to their defaults',
      voiceAnswers.token,
      { token: 't', configured: true, qualityLimits: { maxVideoFps: 1e308, maxScreenFps: 'x' } },
      { qualityLimits: { maxVideoFps: 240 } },
    ],
    [
      'room lists keep their good ids',
      voiceAnswers.allParticipants,
      { c1: ['a', 5], c2: 'b' },
      { c1: ['a'] },
    ],
  ])('%s', (_, schema, value, expected) => {
    expect(read(schema, value)).toMatchObject(expected as object);
  });

  it.each<[string, v.GenericSchema, unknown]>([
    ['an override without a role', channelPermissionOverrideSchema, { sendMessages: 'ALLOW' }],
    ['an invite without a server', inviteInfoSchema, { valid: true, code: 'c' }],
    ['participants that are no list', voiceAnswers.participants, 'a,b'],
  ])('%s is dropped', (_, schema, value) => {
    expect(read(schema, value)).toBe('dropped');
  });
});
