import { describe, expect, test } from 'vitest';
import { allowedMediaAddress } from './mediaAddress';

const allowed = {
  mediaUrl: 'wss://media.brivan.test',
  mediaHosts: ['wss://eu.media.brivan.test:7443'],
};

describe('a media-server address sent by the server', () => {
  test.each([
    ['the configured origin', 'wss://media.brivan.test/rtc', 'wss://media.brivan.test/rtc'],
    ['a listed origin', 'wss://eu.media.brivan.test:7443', 'wss://eu.media.brivan.test:7443'],
    ['another host', 'wss://evil.example', 'wss://media.brivan.test'],
    ['a listed host on another port', 'wss://eu.media.brivan.test', 'wss://media.brivan.test'],
    ['another scheme', 'ws://media.brivan.test', 'wss://media.brivan.test'],
    ['not an address', 'media', 'wss://media.brivan.test'],
    ['nothing', undefined, 'wss://media.brivan.test'],
  ])('%s', (_name, address, expected) => {
    expect(allowedMediaAddress(address, allowed)).toBe(expected);
  });
});
