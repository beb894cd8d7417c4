import { render } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '../session/useAuthStore';
import type { CosmeticItem } from './cosmetics/types';
import { ItemPreview } from './ItemPreview';
import { dark } from './preview/nameColours';

const item = (fields: Partial<CosmeticItem>): CosmeticItem => ({
  id: 'item',
  type: 'NAME_COLOR',
  name: 'Item',
  rarity: 'COMMON',
  styleConfig: null,
  ...fields,
});

const me = {
  id: 'u-demo',
  email: 'd@b.test',
  username: 'demo',
  displayName: 'Demo',
  avatarUrl: null,
};

beforeEach(() => {
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  useAuthStore.setState({ user: me });
});

const preview = (shown: CosmeticItem, size?: 'small' | 'large') =>
  render(<ItemPreview item={shown} size={size} />).container.querySelector<HTMLElement>(
    '.item-preview',
  )!;
const tileOf = (root: HTMLElement) => root.querySelector<HTMLElement>('[data-tile]')?.dataset.tile;
const glows = (root: HTMLElement) =>
  [...root.querySelectorAll<HTMLElement>('.item-preview__glow')].map((g) => g.style.background);
const backgroundOf = (root: HTMLElement) =>
  root.querySelector<HTMLElement>('.item-preview__center')!.style.background;

describe('ItemPreview', () => {
  it.each([
    [
      'an avatar decoration with only a border',
      item({ type: 'AVATAR_DECORATION', styleConfig: { borderColor: '#fff' } }),
      'Avatar',
    ],
    [
      'an avatar decoration with only an overlay',
      item({ type: 'AVATAR_DECORATION', imageUrl: '/s/x.gif' }),
      'Avatar',
    ],
    [
      'a profile effect that is a background',
      item({ type: 'PROFILE_EFFECT', styleConfig: { effectType: 'rain' } }),
      'Effect',
    ],
    ['a theme without a style', item({ type: 'THEME' }), 'Theme'],
    ['a name colour without a style', item({ type: 'NAME_COLOR' }), 'Color'],
    ['a plate without a style', item({ type: 'NAME_PLATE' }), 'Plate'],
    ['a frame without an effect', item({ type: 'CHANNEL_FRAME', styleConfig: {} }), 'Frame'],
    [
      'a background without an effect',
      item({ type: 'SERVER_BACKGROUND', styleConfig: {} }),
      'Background',
    ],
    ['a bubble without a style', item({ type: 'CHAT_BUBBLE' }), 'Bubble'],
    ['a banner without a style', item({ type: 'PROFILE_BANNER' }), 'Banner'],
    ['a bundle', item({ type: 'BUNDLE' }), 'Bundle'],
    [
      'a type the app does not know',
      item({ type: 'EMOTE', styleConfig: { color: 'red' } }),
      'Bundle',
    ],
  ])('%s shows the type tile', (_name, shown, label) => {
    expect(tileOf(preview(shown))).toBe(label);
  });

  it('draws a plate with an unknown plate type as nothing, not the tile', () => {
    const root = preview(item({ type: 'NAME_PLATE', styleConfig: { plateType: 'neon' } }));
    expect(root.childElementCount).toBe(0);
  });

  it('draws a known plate as a plated row of the viewer', () => {
    const root = preview(item({ type: 'NAME_PLATE', styleConfig: { plateType: 'gold' } }));
    expect(root.querySelector('.plated-row canvas.name-plate-canvas')).not.toBeNull();
    expect(root.querySelector('.plated-row__name')?.textContent).toBe('Demo');
  });

  it('colours a name without hex or colour in #6c5ce7', () => {
    const root = preview(
      item({ styleConfig: { gradient: 'linear-gradient(90deg, purple, violet)' } }),
    );
    expect(root.querySelector<HTMLElement>('.item-preview__name')!.style.color).toBe(
      'rgb(108, 92, 231)',
    );
    expect(backgroundOf(root)).toBe(
      `linear-gradient(135deg, ${dark('#6c5ce7', 0.85)}, ${dark('#6c5ce7', 0.92)})`,
    );
  });

  it('uses a one-colour gradient twice for RARE', () => {
    const root = preview(
      item({
        rarity: 'RARE',
        styleConfig: { gradient: 'linear-gradient(90deg, #e11d48, transparent)' },
      }),
    );
    expect(backgroundOf(root)).toBe(
      `linear-gradient(135deg, ${dark('#e11d48', 0.88)}, ${dark('#e11d48', 0.9)})`,
    );
    expect(glows(root)).toEqual(['rgba(225, 29, 72, 0.15)', 'rgba(225, 29, 72, 0.15)']);
  });

  it('uses a one-colour gradient three times for LEGENDARY', () => {
    const root = preview(
      item({ rarity: 'LEGENDARY', styleConfig: { gradient: 'linear-gradient(#eab308)' } }),
    );
    expect(backgroundOf(root)).toBe(
      `linear-gradient(135deg, ${dark('#eab308', 0.86)}, ${dark('#eab308', 0.9)}, ${dark('#eab308', 0.88)})`,
    );
    expect(glows(root)).toEqual([
      'rgba(234, 179, 8, 0.18)',
      'rgba(234, 179, 8, 0.18)',
      'rgba(234, 179, 8, 0.1)',
    ]);
    expect(root.querySelector('canvas')).not.toBeNull();
  });

  it('shows a signed-out viewer as "Oyuncu", and "Player" around a ring', () => {
    useAuthStore.setState({ user: null });
    expect(preview(item({ styleConfig: { color: '#ffffff' } })).textContent).toBe('Oyuncu');
    const ring = preview(
      item({ type: 'AVATAR_DECORATION', styleConfig: { avatarDecoEffect: 'golden-laurel' } }),
    );
    expect(ring.querySelector('.item-preview__avatar')?.textContent).toBe('P');
  });

  it.each([
    ['small', '120px', '50px'],
    ['large', '144px', '60px'],
  ] as const)('puts a %s ring preview in a box 2.4 times the avatar', (size, box, avatar) => {
    const root = preview(
      item({ type: 'AVATAR_DECORATION', styleConfig: { avatarDecoEffect: 'golden-laurel' } }),
      size,
    );
    const holder = root.querySelector<HTMLElement>('.item-preview__ring-box')!;
    expect([
      holder.style.width,
      holder.querySelector<HTMLElement>('.item-preview__avatar')!.style.width,
    ]).toEqual([box, avatar]);
    expect(root.querySelector('.ring-effect')?.getAttribute('style')).toContain(`width: ${box}`);
  });

  it('gives a frame preview the frame class and a background preview its canvas', () => {
    expect(
      preview(item({ type: 'CHANNEL_FRAME', styleConfig: { frameEffect: 'fire' } })).querySelector(
        '.channel-frame-fire',
      ),
    ).not.toBeNull();
    const background = preview(
      item({ type: 'SERVER_BACKGROUND', styleConfig: { backgroundEffect: 'lava' } }),
    );
    expect(background.querySelector('canvas.server-background-canvas')).not.toBeNull();
  });

  it('draws a theme as four stripes with the defaults for missing colours', () => {
    const root = preview(item({ type: 'THEME', styleConfig: { accent: '#ff0000' } }));
    const stripes = [...root.querySelectorAll<HTMLElement>('[data-stripe]')].map(
      (s) => s.style.background,
    );
    expect(stripes).toEqual([
      'rgb(10, 10, 15)',
      'rgb(19, 19, 26)',
      'rgb(28, 28, 39)',
      'rgb(255, 0, 0)',
    ]);
  });

  it('styles the own chat bubble, with the defaults for what the item leaves out', () => {
    const root = preview(
      item({ type: 'CHAT_BUBBLE', styleConfig: { background: 'linear-gradient(red, blue)' } }),
      'large',
    );
    const bubble = root.querySelector<HTMLElement>('[data-bubble="own"]')!;
    expect(bubble.style.borderRadius).toBe('12px');
    expect(bubble.style.color).toBe('rgb(255, 255, 255)');
    expect(bubble.style.animation).toContain('shop-gradient-shift');
    expect(root.textContent).toContain('Maca hazir misin?');
    expect(document.getElementById('shop-preview-keyframes')?.textContent).toContain(
      '@keyframes shop-bubble-in',
    );
  });

  it('draws a banner with its accent and the seeded overlay of its id', () => {
    const root = preview(
      item({
        id: 'seed-banner-starfall',
        type: 'PROFILE_BANNER',
        styleConfig: { borderAccent: '#7dd3fc' },
      }),
    );
    const banner = root.querySelector<HTMLElement>('.item-preview__banner')!;
    expect(banner.style.animation).toContain('shop-parallax');
    expect(
      root.querySelector<HTMLElement>('.item-preview__banner-accent')!.style.boxShadow,
    ).toContain('#7dd3fc25');
    expect(root.querySelector('[data-banner="seed-banner-starfall"]')).not.toBeNull();
  });
});
