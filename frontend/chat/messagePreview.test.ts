import { expect, test } from 'vitest';
import { previewLine } from './messagePreview';

test.each([
  ['a sticker message', '{"imageUrl":"/stickers/a.png","name":"Wave"}', 'STICKER', 'Sticker'],
  [
    'a sticker as a last line without its type',
    '{"imageUrl":"/stickers/a.png"}',
    undefined,
    'Sticker',
  ],
  ['a GIF message', 'https://media.example/x.gif', 'GIF', 'GIF'],
  ['a GIF address sent as text', 'https://media.example/y.gif', 'TEXT', 'GIF'],
  ['JSON-like text of an ordinary message', '{"imageUrl":"x"}', 'TEXT', '{"imageUrl":"x"}'],
  ['plain text', 'hello there', undefined, 'hello there'],
])('%s', (_, content, type, expected) => {
  expect(previewLine(content, type)).toBe(expected);
});
