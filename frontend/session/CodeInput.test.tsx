import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { CodeInput } from './CodeInput';

function Harness({ initial = '' }: { initial?: string }) {
  const [value, setValue] = useState(initial);
  return (
    <>
      <CodeInput value={value} onChange={setValue} />
      <output>{value}</output>
    </>
  );
}

const boxes = () => screen.getAllByRole<HTMLInputElement>('textbox');
const value = () => screen.getByRole('status').textContent;

describe('CodeInput', () => {
  it('keeps only digits and moves on after each', async () => {
    render(<Harness />);
    await userEvent.click(boxes()[0]!);
    await userEvent.keyboard('1a2 3-456');
    expect(value()).toBe('123456');
    expect(document.activeElement).toBe(boxes()[5]);
  });

  it.each([
    ['a code with spaces between its digit pairs', '12 34 56', '123456', 5],
    ['more than six digits', '1234567890', '123456', 5],
    ['three digits', '987', '987', 3],
    ['no digits at all', 'abc', '', 0],
  ])('paste of %s', async (_, text, expected, focused) => {
    render(<Harness />);
    await userEvent.click(boxes()[0]!);
    await userEvent.paste(text);
    expect(value()).toBe(expected);
    expect(document.activeElement).toBe(boxes()[focused]);
  });

  it('a code retyped over a wrong one reads as typed, also where a digit repeats', async () => {
    render(<Harness initial="842390" />);
    await userEvent.click(boxes()[0]!);
    await userEvent.keyboard('842396');
    expect(value()).toBe('842396');
    expect(document.activeElement).toBe(boxes()[5]);
  });

  it('backspace clears the box, then the one before when empty', async () => {
    render(<Harness initial="123" />);
    await userEvent.click(boxes()[2]!);
    await userEvent.keyboard('{Backspace}');
    expect(value()).toBe('12');
    expect(document.activeElement).toBe(boxes()[2]);
    await userEvent.keyboard('{Backspace}');
    expect(value()).toBe('1');
    expect(document.activeElement).toBe(boxes()[1]);
  });

  it('an edit in a middle box keeps every other digit in its box', async () => {
    render(<Harness initial="123456" />);
    await userEvent.click(boxes()[2]!);
    await userEvent.keyboard('{Backspace}');
    expect(boxes().map((b) => b.value)).toEqual(['1', '2', '', '4', '5', '6']);
    expect(value()).toBe('12 456');
    await userEvent.keyboard('9');
    expect(value()).toBe('129456');
    expect(document.activeElement).toBe(boxes()[3]);
  });

  it('a digit typed into a later box of an empty code stays there', async () => {
    render(<Harness />);
    await userEvent.click(boxes()[3]!);
    await userEvent.keyboard('7');
    expect(boxes().map((b) => b.value)).toEqual(['', '', '', '7', '', '']);
    expect(value()).toBe('   7');
    expect(document.activeElement).toBe(boxes()[4]);
  });

  it('a whole code autofilled into the first box fills all six', () => {
    render(<Harness />);
    fireEvent.change(boxes()[0]!, { target: { value: '482913' } });
    expect(value()).toBe('482913');
    expect(document.activeElement).toBe(boxes()[5]);
  });

  it('a paste over a full code fills from the first box', async () => {
    render(<Harness initial="123456" />);
    await userEvent.click(boxes()[4]!);
    await userEvent.paste('98');
    expect(boxes().map((b) => b.value)).toEqual(['9', '8', '', '', '', '']);
    expect(document.activeElement).toBe(boxes()[2]);
  });

  it('arrows move the focus one box, never past the ends', async () => {
    render(<Harness />);
    await userEvent.click(boxes()[0]!);
    await userEvent.keyboard('{ArrowLeft}');
    expect(document.activeElement).toBe(boxes()[0]);
    await userEvent.keyboard('{ArrowRight}{ArrowRight}');
    expect(document.activeElement).toBe(boxes()[2]);
    await userEvent.keyboard('{ArrowLeft}');
    expect(document.activeElement).toBe(boxes()[1]);
  });
});
