import { expect, test } from 'vitest';
import { resolveCdnUrl } from './resolveCdnUrl';

const HOST = 'https://media.example';

test.each([
  ['/uploads/avatars/a.png', `${HOST}/avatars/a.png`],
  ['avatars/a.png', `${HOST}/avatars/a.png`],
  ['/a.png', `${HOST}//a.png`],
  ['data:image/png;base64,AAAA', 'data:image/png;base64,AAAA'],
  ['blob:http://localhost/123', 'blob:http://localhost/123'],
  ['https://cdn.example/x.gif', 'https://cdn.example/x.gif'],
  ['HTTP://cdn.example/x.gif', 'HTTP://cdn.example/x.gif'],
  ['', undefined],
  [null, undefined],
  [undefined, undefined],
])('%j resolves to %j', (path, expected) => {
  expect(resolveCdnUrl(path, HOST)).toBe(expected);
});

test('the content host comes from the settings', () => {
  expect(resolveCdnUrl('/uploads/x.png')).toBe(
    `${__BRIVAN_SETTINGS__.contentUrl.replace(/\/$/, '')}/x.png`,
  );
});
