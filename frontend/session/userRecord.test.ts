import { describe, expect, it } from 'vitest';
import { v } from '../shell/records/check';
import { refreshAnswerSchema } from './tokenRecord';
import { meSchema, sessionListSchema, signInAnswerSchema, userSchema } from './userRecord';

const read = <S extends v.GenericSchema>(schema: S, value: unknown) => {
  const result = v.safeParse(schema, value);
  return result.success ? result.output : 'dropped';
};

describe('user records', () => {
  it.each<[string, v.GenericSchema, unknown, unknown]>([
    [
      'a thin user takes its defaults',
      userSchema,
      { id: 'u', username: 'me' },
      { status: 'OFFLINE', bio: null, hasPassword: false, activeNamePlate: null },
    ],
    [
      'an unknown status reads as offline',
      userSchema,
      { id: 'u', username: 'me', status: 'AWAY' },
      { status: 'OFFLINE' },
    ],
    [
      'a malformed item is none',
      userSchema,
      { id: 'u', username: 'me', activeNameColor: 'red' },
      { activeNameColor: null },
    ],
    [
      'a thin /auth/me answer',
      meSchema,
      { id: 'u', username: 'me' },
      { email: '', displayName: null },
    ],
    [
      'sessions keep the ones that pass',
      sessionListSchema,
      [{ id: 's1', lastUsedAt: 'x' }, { deviceInfo: 'no id' }],
      [{ id: 's1', lastUsedAt: '' }],
    ],
  ])('%s', (_, schema, value, expected) => {
    expect(read(schema, value)).toMatchObject(expected as object);
  });

  it('a field /auth/me lacks is left out, so a merge keeps the held one', () => {
    expect(read(meSchema, { id: 'u', username: 'me' })).not.toHaveProperty('status');
  });

  it.each<[string, v.GenericSchema, unknown]>([
    ['a user without a name', userSchema, { id: 'u' }],
    ['a user name of 1 MB', userSchema, { id: 'u', username: 'x'.repeat(1_000_000) }],
    ['a sign-in without tokens', signInAnswerSchema, { user: { id: 'u', username: 'me' } }],
    [
      'a refresh with an empty token',
      refreshAnswerSchema,
      { tokens: { accessToken: '', refreshToken: 'r' } },
    ],
    ['sessions that are no list', sessionListSchema, { sessions: [] }],
  ])('%s is dropped', (_, schema, value) => {
    expect(read(schema, value)).toBe('dropped');
  });
});
