import { fireEvent, render } from '@testing-library/react';
import { describe, expect, test } from 'vitest';
import { RemoteImage } from './RemoteImage';

const tile = <span data-testid="tile" />;

describe('an outside image that fails', () => {
  test.each([
    ['a fallback of its own', 'https://a.test/x.png', 'https://b.test/x.png', 2],
    ['a fallback at the same address', 'https://a.test/x.png', 'https://a.test/x.png', 1],
    ['no fallback', 'https://a.test/x.png', undefined, 1],
  ])('with %s shows its placeholder once every address failed', (_name, src, fallback, loads) => {
    const view = render(<RemoteImage src={src} fallbackSrc={fallback} placeholder={tile} />);
    for (let i = 0; i < loads; i += 1) {
      const img = view.container.querySelector('img');
      expect(img).not.toBeNull();
      fireEvent.error(img!);
    }
    expect(view.container.querySelector('img')).toBeNull();
    expect(view.getByTestId('tile')).toBeTruthy();
  });

  test('without a placeholder it hides itself; without an address it shows the placeholder', () => {
    const hidden = render(<RemoteImage src="https://a.test/x.png" />);
    fireEvent.error(hidden.container.querySelector('img')!);
    expect(hidden.container.innerHTML).toBe('');
    const none = render(<RemoteImage src={null} placeholder={tile} />);
    expect(none.getByTestId('tile')).toBeTruthy();
  });
});
