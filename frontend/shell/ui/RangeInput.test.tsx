import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, test } from 'vitest';
import { SettingsSlider } from '../../settings/controls/SettingsSlider';
import { rangeFill } from './RangeInput';

const fillOf = (el: HTMLElement) => el.style.getPropertyValue('--range-fill');

describe('slider track fill', () => {
  test.each([
    [100, 0, 200, 50],
    [0, 0, 200, 0],
    [200, 0, 200, 100],
    [125, 50, 200, 50],
    [250, 0, 200, 100],
    [-5, 0, 100, 0],
    [Number.NaN, 0, 100, 0],
    [5, 10, 10, 0],
  ])('%d on %d…%d fills %d%%', (value, min, max, fill) => {
    expect(rangeFill(value, min, max)).toBe(fill);
  });

  test('a settings slider carries its fill and follows the value as it is dragged', () => {
    function Host() {
      const [value, setValue] = useState(150);
      return <SettingsSlider label="Input Volume" value={value} onChange={setValue} max={200} />;
    }
    render(<Host />);
    const slider = screen.getByRole('slider', { name: 'Input Volume' });
    expect(slider.classList.contains('range-input')).toBe(true);
    expect(fillOf(slider)).toBe('75%');
    fireEvent.change(slider, { target: { value: '40' } });
    expect(fillOf(slider)).toBe('20%');
  });
});
