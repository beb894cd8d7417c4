import clsx from 'clsx';
import type { InputHTMLAttributes, ReactNode, TextareaHTMLAttributes } from 'react';
import { WarningIcon } from './icons';
import './ui.css';

/** The id a labelled field gets when none is given: the label, lower-cased, spaces as "-". */
export function fieldId(id: string | undefined, label: string | undefined): string | undefined {
  return id ?? label?.toLowerCase().replace(/\s+/g, '-');
}

export function FieldMessages({ id, error, hint }: { id?: string; error?: string; hint?: string }) {
  if (error) {
    return (
      <p className="field__error" id={id && `${id}-error`} role="alert">
        <WarningIcon size={14} />
        {error}
      </p>
    );
  }
  return hint ? (
    <p className="field__hint" id={id && `${id}-hint`}>
      {hint}
    </p>
  ) : null;
}

export interface InputProps extends InputHTMLAttributes<HTMLInputElement> {
  label?: string;
  error?: string;
  hint?: string;
}

export function Input({ label, error, hint, id, className, ...rest }: InputProps) {
  const inputId = fieldId(id, label);
  return (
    <div className="field">
      {label && (
        <label className="field__label" htmlFor={inputId}>
          {label}
        </label>
      )}
      <input
        id={inputId}
        aria-invalid={error ? true : undefined}
        aria-describedby={
          inputId && (error ? `${inputId}-error` : hint ? `${inputId}-hint` : undefined)
        }
        className={clsx('field__control', error && 'field__control--error', className)}
        {...rest}
      />
      <FieldMessages id={inputId} error={error} hint={hint} />
    </div>
  );
}

export interface TextAreaProps extends TextareaHTMLAttributes<HTMLTextAreaElement> {
  label?: string;
  /** Shown under the field, inside it (a character counter). */
  children?: ReactNode;
}

/** A labelled multi-line field with the look of `Input`. */
export function TextArea({ label, id, className, children, ...rest }: TextAreaProps) {
  const areaId = fieldId(id, label);
  return (
    <div className="field">
      {label && (
        <label className="field__label" htmlFor={areaId}>
          {label}
        </label>
      )}
      <textarea id={areaId} className={clsx('field__control', className)} {...rest} />
      {children}
    </div>
  );
}
