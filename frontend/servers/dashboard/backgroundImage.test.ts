import { expect, test } from 'vitest';
import { CONTENT_URL } from '../../shell/config';
import { backgroundImage } from './backgroundImage';

test.each([
  ['a web address', 'https://img.example/bg.png', 'url("https://img.example/bg.png")'],
  [
    'a media path of the API',
    '/storage/backgrounds/bg.png',
    `url("${CONTENT_URL}/backgrounds/bg.png")`,
  ],
  [
    'a quote cannot end the address',
    'https://img.example/a").png',
    'url("https://img.example/a%22).png")',
  ],
  ['a script address', 'javascript:alert(1)', undefined],
  ['a data address', 'data:image/svg+xml,<svg/>', undefined],
  ['a file address', 'file:///etc/passwd', undefined],
  ['nothing', null, undefined],
])('%s', (_name, address, expected) => {
  expect(backgroundImage(address)).toBe(expected);
});
