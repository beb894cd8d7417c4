import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, test, vi } from 'vitest';
import { FileChooser } from './FileChooser';

describe('FileChooser', () => {
  test('each choice reaches onPick, the same file twice included, and leaves the input empty', async () => {
    const onPick = vi.fn();
    render(<FileChooser accept="image/png" data-testid="chooser" onPick={onPick} />);
    const input = screen.getByTestId<HTMLInputElement>('chooser');
    const file = new File(['x'], 'pic.png', { type: 'image/png' });
    const user = userEvent.setup();
    await user.upload(input, file);
    await user.upload(input, file);
    expect(onPick.mock.calls).toEqual([[file], [file]]);
    expect(input.value).toBe('');
    expect(input.hidden).toBe(true);
    expect(input.accept).toBe('image/png');
  });
});
