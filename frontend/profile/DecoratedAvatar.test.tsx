import { fireEvent, render } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { CosmeticItem, StyleConfig } from './cosmetics/types';
import { DecoratedAvatar } from './DecoratedAvatar';
import { DisplayName } from './DisplayName';

const decoration = (fields: Partial<CosmeticItem> = {}): CosmeticItem => ({
  id: 'deco',
  type: 'AVATAR_DECORATION',
  name: 'Deco',
  rarity: 'RARE',
  imageUrl: null,
  styleConfig: null,
  cssData: null,
  ...fields,
});
const styled = (styleConfig: StyleConfig) => decoration({ styleConfig });

beforeEach(() => {
  // jsdom draws nothing; the canvases only need to exist.
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
});

const parts = (root: HTMLElement) => ({
  ring: root.querySelector('.decorated-avatar__ring canvas'),
  gradient: root.querySelector<HTMLElement>('.decorated-avatar__gradient'),
  frame: root.querySelector<HTMLElement>('.decorated-avatar__frame'),
  css: root.querySelector('.decorated-avatar__css'),
  overlay: root.querySelector<HTMLElement>('.decorated-avatar__overlay'),
});

describe('DecoratedAvatar', () => {
  it.each([
    [
      'a ring with a gradient draws the ring only',
      styled({
        avatarDecoEffect: 'ice-crystal',
        gradient: 'linear-gradient(red, blue)',
        borderColor: '#fff',
      }),
      { ring: true, gradient: false, frame: false, css: false, overlay: false },
    ],
    [
      'an unknown ring draws no ring, frame or overlay',
      decoration({
        styleConfig: { avatarDecoEffect: 'spiral' },
        imageUrl: '/s/a.png',
        cssData: 'x',
      }),
      { ring: false, gradient: false, frame: false, css: false, overlay: false },
    ],
    [
      'a gradient lies behind the picture',
      styled({ gradient: 'linear-gradient(red, blue)', borderColor: '#fff' }),
      { ring: false, gradient: true, frame: false, css: false, overlay: false },
    ],
    [
      'a border draws a round frame',
      styled({ borderColor: '#fff', borderWidth: '2px' }),
      { ring: false, gradient: false, frame: true, css: false, overlay: false },
    ],
    [
      'a legacy key draws its frame',
      decoration({ cssData: 'frame-gold' }),
      { ring: false, gradient: false, frame: true, css: false, overlay: false },
    ],
    [
      'another css value is a class over the avatar',
      decoration({ cssData: 'sparkle-frame' }),
      { ring: false, gradient: false, frame: false, css: true, overlay: false },
    ],
    [
      'an overlay picture takes the place of the class',
      decoration({ cssData: 'sparkle-frame', imageUrl: '/storage/deco/x.png' }),
      { ring: false, gradient: false, frame: false, css: false, overlay: true },
    ],
  ])('%s', (_name, item, expected) => {
    const { container } = render(
      <DecoratedAvatar src="/storage/a.png" alt="Mira" decoration={item} />,
    );
    const found = parts(container);
    expect({
      ring: !!found.ring,
      gradient: !!found.gradient,
      frame: !!found.frame,
      css: !!found.css,
      overlay: !!found.overlay,
    }).toEqual(expected);
  });

  it('draws the gold border and glow of "frame-gold"', () => {
    const { container } = render(
      <DecoratedAvatar alt="Mira" size="lg" decoration={decoration({ cssData: 'frame-gold' })} />,
    );
    const frame = parts(container).frame!;
    expect(frame.style.border).toBe('2px solid rgba(234, 179, 8, 0.5)');
    expect(frame.style.boxShadow).toBe('0 0 15px rgba(234,179,8,0.3)');
    expect(frame.style.borderRadius).toBe('9999px');
    // lg: 56 pixels, a 4-pixel frame around a 48-pixel picture.
    const picture = container.querySelector<HTMLElement>('.decorated-avatar__picture')!;
    expect([picture.style.width, picture.style.top]).toEqual(['48px', '4px']);
  });

  it('puts the ring canvas, twice the avatar, centred on it', () => {
    const { container } = render(
      <DecoratedAvatar sizePx={50} decoration={styled({ avatarDecoEffect: 'music-pulse' })} />,
    );
    const holder = container.querySelector<HTMLElement>('.decorated-avatar__ring')!;
    expect([holder.style.top, holder.style.left, holder.style.width]).toEqual([
      '-25px',
      '-25px',
      '100px',
    ]);
  });

  it.each([
    [20, '16px', '2px'],
    [5, '3px', '1px'],
  ])('a frame around %i pixels leaves a %s picture at %s', (sizePx, width, offset) => {
    const { container } = render(
      <DecoratedAvatar sizePx={sizePx} decoration={styled({ borderColor: 'red' })} />,
    );
    const picture = container.querySelector<HTMLElement>('.decorated-avatar__picture')!;
    expect([picture.style.width, picture.style.left]).toEqual([width, offset]);
  });

  it('shows "?" for a failed picture without a name, and tries a new picture again', () => {
    const { container, getByRole, rerender } = render(
      <DecoratedAvatar src="/storage/a.png" sizePx={40} />,
    );
    fireEvent.error(container.querySelector('img')!);
    expect(getByRole('img').textContent).toBe('?');
    expect(getByRole('img').style.fontSize).toBe('16px');
    rerender(<DecoratedAvatar src="/storage/b.png" sizePx={40} />);
    expect(container.querySelector('img')).not.toBeNull();
  });

  it('keeps an undecorated avatar at a named size the kit avatar', () => {
    const { container } = render(
      <DecoratedAvatar alt="mira" size="xl" status="IDLE" className="x" />,
    );
    const root = container.firstElementChild!;
    expect(root.className).toBe('avatar avatar--xl x');
    expect(root.querySelector('.avatar__status--idle')).not.toBeNull();
  });

  it('drops a failing overlay and keeps the frame', () => {
    const item = decoration({
      imageUrl: '/storage/deco/x.png',
      styleConfig: { borderColor: '#fff' },
    });
    const { container } = render(<DecoratedAvatar alt="Mira" decoration={item} />);
    fireEvent.error(parts(container).overlay!.querySelector('img')!);
    expect(parts(container).overlay).toBeNull();
    expect(parts(container).frame).not.toBeNull();
  });

  it('holds an animated overlay still until the pointer is over the avatar', async () => {
    const user = userEvent.setup();
    const item = decoration({ imageUrl: '/storage/deco/ring.GIF?v=2' });
    const { container } = render(<DecoratedAvatar alt="Mira" status="ONLINE" decoration={item} />);
    const overlay = () => parts(container).overlay!;
    expect(overlay().dataset.paused).toBe('true');
    expect(overlay().querySelector('canvas')).not.toBeNull();
    await user.hover(container.firstElementChild!);
    expect(overlay().dataset.paused).toBeUndefined();
    await user.unhover(container.firstElementChild!);
    expect(overlay().dataset.paused).toBe('true');
  });

  it('never pauses a still overlay', () => {
    const { container } = render(
      <DecoratedAvatar decoration={decoration({ imageUrl: '/s/x.gif.png' })} />,
    );
    expect(parts(container).overlay!.dataset.paused).toBeUndefined();
  });
});

describe('DisplayName', () => {
  const colour = (fields: Partial<CosmeticItem>) => decoration({ type: 'NAME_COLOR', ...fields });

  it.each([
    ['a colour', colour({ styleConfig: { color: 'rgb(1, 2, 3)' } }), { color: 'rgb(1, 2, 3)' }, ''],
    [
      'a gradient',
      colour({ styleConfig: { gradient: 'linear-gradient(red, blue)' } }),
      { backgroundClip: 'text' },
      '',
    ],
    [
      'a legacy key',
      colour({ cssData: 'frame-velm' }),
      { border: '2px solid rgba(168, 85, 247, 0.5)' },
      '',
    ],
    ['nothing', colour({ cssData: 'frame-none' }), {}, 'name-x'],
    ['no item', null, {}, 'name-x'],
  ])('%s', (_name, nameColor, style, className) => {
    const { getByText } = render(
      <DisplayName name="Mira" nameColor={nameColor} className="name-x" />,
    );
    const span = getByText('Mira');
    expect(span.className).toBe(className);
    for (const [key, value] of Object.entries(style)) {
      expect(span.style[key as 'color']).toBe(value);
    }
  });

  it('uses its own class when none is given', () => {
    expect(render(<DisplayName name="Mira" />).getByText('Mira').className).toBe(
      'text-text-primary',
    );
  });
});
