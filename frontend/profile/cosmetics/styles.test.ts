import { describe, expect, it } from 'vitest';
import { CONTENT_URL } from '../../shell/config';
import {
  AVATAR_FRAME_WIDTH_PX,
  AVATAR_SIZE_PX,
  cssUrl,
  frameWidthForPx,
  getAvatarFrameStyle,
  getBannerStyle,
  getChatBubbleStyle,
  getLegacyPresetStyle,
  getNameColorStyle,
  getNamePlateStyle,
  isAnimatedImage,
} from './styles';

describe('style functions', () => {
  it.each([
    [
      'frame: border colour',
      getAvatarFrameStyle,
      { borderColor: '#f00' },
      { borderColor: '#f00', borderStyle: 'solid' },
    ],
    [
      'frame: border width',
      getAvatarFrameStyle,
      { borderWidth: '3px' },
      { borderWidth: '3px', borderStyle: 'solid' },
    ],
    [
      'frame: shadow',
      getAvatarFrameStyle,
      { boxShadow: '0 0 4px red' },
      { boxShadow: '0 0 4px red' },
    ],
    [
      'frame: gradient',
      getAvatarFrameStyle,
      { gradient: 'linear-gradient(red, blue)' },
      { borderImage: 'linear-gradient(red, blue) 1' },
    ],
    ['frame: empty values add nothing', getAvatarFrameStyle, { borderColor: '', gradient: '' }, {}],
    [
      'plate: every key',
      getNamePlateStyle,
      {
        background: 'red',
        borderRadius: '4px',
        padding: '2px',
        textShadow: 'none',
        border: '1px solid',
        animation: 'spin 1s',
        backgroundSize: '200%',
        plateType: 'rgb',
      },
      {
        background: 'red',
        borderRadius: '4px',
        padding: '2px',
        textShadow: 'none',
        border: '1px solid',
        animation: 'spin 1s',
        backgroundSize: '200%',
      },
    ],
    ['colour: colour', getNameColorStyle, { color: '#abc' }, { color: '#abc' }],
    [
      'colour: gradient fills the letters',
      getNameColorStyle,
      { gradient: 'linear-gradient(red, blue)' },
      {
        background: 'linear-gradient(red, blue)',
        backgroundClip: 'text',
        WebkitBackgroundClip: 'text',
        WebkitTextFillColor: 'transparent',
      },
    ],
    [
      'bubble: every key',
      getChatBubbleStyle,
      { background: 'red', border: '1px solid', borderRadius: '8px', textColor: '#fff' },
      { background: 'red', border: '1px solid', borderRadius: '8px', color: '#fff' },
    ],
    [
      'banner: background and animation',
      getBannerStyle,
      { background: 'red', cssAnimation: 'pulse 2s' },
      { background: 'red', animation: 'pulse 2s' },
    ],
    [
      'banner: accent',
      getBannerStyle,
      { borderAccent: '#ff0000' },
      { boxShadow: 'inset 0 0 15px #ff000025' },
    ],
  ] as const)('%s', (_name, fn, config, expected) => {
    expect(fn(config)).toEqual(expected);
  });

  it.each([
    getAvatarFrameStyle,
    getNamePlateStyle,
    getNameColorStyle,
    getChatBubbleStyle,
    getBannerStyle,
  ])('an empty or missing config gives an empty map (%o)', (fn) => {
    expect(fn(null)).toEqual({});
    expect(fn(undefined)).toEqual({});
    expect(fn({})).toEqual({});
  });

  it('a new map comes back from every call', () => {
    const config = { color: '#fff' };
    expect(getNameColorStyle(config)).not.toBe(getNameColorStyle(config));
  });
});

describe('banner pictures', () => {
  it.each([
    [
      'a media path goes to the content host',
      '/storage/banners/a b.png',
      `url("${CONTENT_URL}/banners/a b.png")`,
    ],
    [
      'an absolute address is kept',
      'https://img.example/x.png',
      'url("https://img.example/x.png")',
    ],
    [
      'a closing bracket or quote cannot end the address',
      'https://img.example/a").png',
      'url("https://img.example/a\\").png")',
    ],
    [
      'a backslash is escaped',
      'https://img.example/a\\b.png',
      'url("https://img.example/a\\\\b.png")',
    ],
  ])('%s', (_name, imageUrl, expected) => {
    expect(getBannerStyle({ imageUrl }).backgroundImage).toBe(expected);
  });

  it('a line break inside an address becomes an escape', () => {
    expect(cssUrl('a\nb')).toBe('url("a\\a b")');
  });
});

describe('legacy presets', () => {
  it.each([
    [
      'frame-gold',
      { border: '2px solid rgba(234,179,8,0.5)', boxShadow: '0 0 15px rgba(234,179,8,0.3)' },
    ],
    [
      'frame-cyber',
      { border: '2px solid rgba(34,211,238,0.4)', boxShadow: '0 0 20px rgba(34,211,238,0.2)' },
    ],
    ['frame-unknown', {}],
    ['constructor', {}],
    ['', {}],
    [null, {}],
  ])('%s', (key, expected) => {
    expect(getLegacyPresetStyle(key)).toEqual(expected);
  });
});

describe('animated pictures', () => {
  it.each([
    ['/a/ring.gif', true],
    ['https://x/ring.GIF?v=2', true],
    ['ring.apng', true],
    ['ring.APNG?size=2&x=1', true],
    ['ring.gif.png', false],
    ['ring.png', false],
    ['ring.gifv', false],
    ['', false],
    [null, false],
  ])('%s → %s', (address, expected) => {
    expect(isAnimatedImage(address)).toBe(expected);
  });
});

describe('avatar sizes', () => {
  it.each([
    [20, 2],
    [5, 1],
    [80, 6],
    [1, 1],
  ])('a frame at %i pixels is %i wide', (px, width) => {
    expect(frameWidthForPx(px)).toBe(width);
  });

  it('keeps the kit sizes and the frame widths by name', () => {
    expect(AVATAR_SIZE_PX).toEqual({ xs: 24, sm: 32, md: 40, lg: 56, xl: 80 });
    expect(AVATAR_FRAME_WIDTH_PX).toEqual({ xs: 2, sm: 2, md: 3, lg: 4, xl: 5 });
  });
});
