import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, test, vi } from 'vitest';
import { Avatar } from './Avatar';
import { Button } from './Button';
import { Input } from './Input';
import { Modal } from './Modal';
import { Select } from './Select';
import { Tooltip } from './Tooltip';

describe('Avatar', () => {
  test('a failed image shows the upper-cased initial; a new source tries again', () => {
    const { rerender } = render(<Avatar src="/uploads/a.png" alt="ada" />);
    fireEvent.error(screen.getByRole('img'));
    expect(screen.getByRole('img', { name: 'ada' }).textContent).toBe('A');
    rerender(<Avatar src="/uploads/b.png" alt="ada" />);
    expect(screen.getByRole('img').tagName).toBe('IMG');
  });

  test('no source and no name shows "?"', () => {
    render(<Avatar />);
    expect(screen.getByRole('img').textContent).toBe('?');
  });

  test('a GIF is paused with a badge until hovered', async () => {
    const user = userEvent.setup();
    render(<Avatar src="https://cdn.example/x.GIF?size=64" alt="x" />);
    const image = screen.getByRole('img');
    expect(image.classList.contains('avatar-gif-paused')).toBe(true);
    expect(screen.getByText('GIF')).toBeTruthy();
    await user.hover(image);
    expect(image.classList.contains('avatar-gif-paused')).toBe(false);
  });
});

describe('fields and buttons', () => {
  test('an input is labelled by its label text; the error replaces the hint', () => {
    const { rerender } = render(<Input label="Display Name" hint="Shown to others" />);
    const field = screen.getByLabelText('Display Name');
    expect(field.id).toBe('display-name');
    expect(screen.getByText('Shown to others')).toBeTruthy();
    rerender(<Input label="Display Name" hint="Shown to others" error="Too long" />);
    expect(screen.getByRole('alert').textContent).toContain('Too long');
    expect(screen.queryByText('Shown to others')).toBeNull();
  });

  test('a select shows its placeholder as a disabled empty first option', () => {
    render(
      <Select
        label="Region"
        placeholder="Choose"
        options={[{ value: 'eu', label: 'Europe' }]}
        defaultValue=""
      />,
    );
    const first = screen.getAllByRole('option')[0] as HTMLOptionElement;
    expect([first.value, first.disabled, first.textContent]).toEqual(['', true, 'Choose']);
  });

  test('a loading button is disabled and is not a submit button by default', () => {
    render(<Button loading>Save</Button>);
    const button = screen.getByRole<HTMLButtonElement>('button', { name: 'Save' });
    expect([button.type, button.disabled]).toEqual(['button', true]);
  });
});

test('a modal closes on Escape and on its backdrop, not on its body', async () => {
  const user = userEvent.setup();
  const onClose = vi.fn();
  render(
    <Modal open onClose={onClose} title="Settings">
      <p>body</p>
    </Modal>,
  );
  await user.click(screen.getByText('body'));
  expect(onClose).not.toHaveBeenCalled();
  await user.keyboard('{Escape}');
  await user.click(document.querySelector('.modal-backdrop') as HTMLElement);
  expect(onClose).toHaveBeenCalledTimes(2);
});

test('a tooltip shows after its delay, and a press on its child puts it away until the pointer leaves', () => {
  vi.useFakeTimers();
  try {
    render(
      <Tooltip content="Notifications">
        <button type="button">bell</button>
      </Tooltip>,
    );
    const anchor = screen.getByRole('button', { name: 'bell' }).parentElement as HTMLElement;
    const rest = () => act(() => void vi.advanceTimersByTime(300));
    const tip = () => screen.queryByRole('tooltip')?.textContent ?? null;
    fireEvent.mouseEnter(anchor);
    rest();
    expect(tip()).toBe('Notifications');
    fireEvent.mouseDown(anchor);
    expect(tip()).toBeNull();
    fireEvent.mouseEnter(anchor);
    rest();
    expect(tip()).toBeNull();
    fireEvent.mouseLeave(anchor);
    fireEvent.mouseEnter(anchor);
    rest();
    expect(tip()).toBe('Notifications');
    fireEvent.contextMenu(anchor);
    expect(tip()).toBeNull();
  } finally {
    vi.useRealTimers();
  }
});
