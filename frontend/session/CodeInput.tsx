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

/** Six one-digit boxes for a one-time code; the value is the text of the filled boxes. */
export function CodeInput({ value, onChange, error, disabled = false }: CodeInputProps) {
  const t = useT();
  const boxes = useRef<Array<HTMLInputElement | null>>([]);
  const cells = Array.from({ length: CODE_LENGTH }, (_, i) => value.charAt(i));

  const focus = (index: number) => {
    boxes.current[Math.max(0, Math.min(CODE_LENGTH - 1, index))]?.focus();
  };
  const commit = (next: string[]) => onChange(next.join(''));

  const handleInput = (index: number, typed: string) => {
    const digits = digitsOf(typed);
    if (digits === '') return;
    const next = [...cells];
    next[index] = digits.charAt(digits.length - 1);
    commit(next);
    if (index < CODE_LENGTH - 1) focus(index + 1);
  };

  const handleKeyDown = (index: number, event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Backspace') {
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
    const digits = digitsOf(event.clipboardData.getData('text')).slice(0, CODE_LENGTH);
    if (digits === '') return;
    onChange(digits);
    focus(digits.length);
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
