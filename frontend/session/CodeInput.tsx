import clsx from 'clsx';
import { useRef, type ClipboardEvent, type KeyboardEvent } from 'react';
import { useT } from '../shell/i18n/useT';

export const CODE_LENGTH = 6;

interface CodeInputProps {
  value: string;
  onChange: (value: string) => void;
  error?: string;
  disabled?: boolean;
}

const digitsOf = (text: string) => text.replace(/\D/g, '');

/** The boxes of a value: box i holds the value's i-th character when it is a digit. */
export function codeCells(value: string): string[] {
  return Array.from({ length: CODE_LENGTH }, (_, i) => {
    const char = value.charAt(i);
    return /^\d$/.test(char) ? char : '';
  });
}

/**
 * The value of the boxes, by position: an empty box is a space, trailing spaces are dropped
 * ("12 456" is a code whose third box is empty). A code with a gap is never six digits.
 */
export function codeValue(cells: readonly string[]): string {
  return cells
    .map((cell) => cell || ' ')
    .join('')
    .trimEnd();
}

/** Six one-digit boxes for a one-time code; each digit stays in the box it was typed into. */
export function CodeInput({ value, onChange, error, disabled = false }: CodeInputProps) {
  const t = useT();
  const boxes = useRef<Array<HTMLInputElement | null>>([]);
  const cells = codeCells(value);

  const focus = (index: number) => {
    boxes.current[Math.max(0, Math.min(CODE_LENGTH - 1, index))]?.focus();
  };
  const commit = (next: string[]) => onChange(codeValue(next));

  // The pasted (or autofilled) digits, at most six, fill the boxes from the first.
  const fill = (digits: string) => {
    const pasted = digits.slice(0, CODE_LENGTH);
    onChange(pasted);
    focus(pasted.length);
  };

  const handleInput = (index: number, typed: string) => {
    const digits = digitsOf(typed);
    if (digits === '') return;
    // A whole code arriving in one box is the browser's one-time-code autofill.
    if (digits.length >= CODE_LENGTH) {
      fill(digits);
      return;
    }
    const next = [...cells];
    next[index] = digits.charAt(digits.length - 1);
    commit(next);
    if (index < CODE_LENGTH - 1) focus(index + 1);
  };

  const handleKeyDown = (index: number, event: KeyboardEvent<HTMLInputElement>) => {
    // A digit key is taken here: typed over the same digit, the box's text would not change
    // and no change event would come, leaving the focus where it was.
    if (/^\d$/.test(event.key) && !event.ctrlKey && !event.metaKey && !event.altKey) {
      event.preventDefault();
      handleInput(index, event.key);
    } else if (event.key === 'Backspace') {
      event.preventDefault();
      const next = [...cells];
      if (next[index]) {
        next[index] = '';
        commit(next);
      } else if (index > 0) {
        next[index - 1] = '';
        commit(next);
        focus(index - 1);
      }
    } else if (event.key === 'ArrowLeft') {
      event.preventDefault();
      focus(index - 1);
    } else if (event.key === 'ArrowRight') {
      event.preventDefault();
      focus(index + 1);
    }
  };

  const handlePaste = (event: ClipboardEvent<HTMLInputElement>) => {
    event.preventDefault();
    const digits = digitsOf(event.clipboardData.getData('text'));
    if (digits !== '') fill(digits);
  };

  return (
    <div className="code-input">
      <div className="code-input__boxes" role="group" aria-label={t('otp.enterCode')}>
        {cells.map((cell, index) => (
          <input
            key={index}
            ref={(element) => {
              boxes.current[index] = element;
            }}
            className={clsx('code-input__box', error && 'code-input__box--error')}
            value={cell}
            inputMode="numeric"
            autoComplete={index === 0 ? 'one-time-code' : 'off'}
            aria-label={t('otp.digit', { index: index + 1 })}
            aria-invalid={error ? true : undefined}
            disabled={disabled}
            onChange={(event) => handleInput(index, event.target.value)}
            onKeyDown={(event) => handleKeyDown(index, event)}
            onPaste={handlePaste}
            onFocus={(event) => event.target.select()}
          />
        ))}
      </div>
      {error && (
        <p className="code-input__error" role="alert">
          {error}
        </p>
      )}
    </div>
  );
}
