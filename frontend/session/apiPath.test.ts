import { describe, expect, test } from 'vitest';
import { apiPath, InvalidPathSegmentError, pathSegment } from './apiPath';

describe('path segments', () => {
  test.each([
    ['LOUNGE42', 'LOUNGE42'],
    ['a/b', 'a%2Fb'],
    ['x?y#z', 'x%3Fy%23z'],
    ['...', '...'],
    ['.hidden', '.hidden'],
    [42, '42'],
  ])('%j is sent as %j', (value, sent) => {
    expect(pathSegment(value)).toBe(sent);
  });

  test.each(['', '.', '..'])(
    '%j is refused: the address would climb to another endpoint',
    (value) => {
      expect(() => pathSegment(value)).toThrow(InvalidPathSegmentError);
      expect(() => apiPath`/invites/${value}/join`).toThrow(InvalidPathSegmentError);
    },
  );

  test('each value of a path is its own segment', () => {
    expect(apiPath`/servers/${'s 1'}/channels/${'c/2'}`).toBe('/servers/s%201/channels/c%2F2');
    expect(apiPath`/servers/my`).toBe('/servers/my');
  });
});
