import { useT } from '../../shell/i18n/useT';
import type { OverrideValue } from '../types';

export interface PermissionToggleProps {
  value: OverrideValue;
  onChange: (value: OverrideValue) => void;
  label: string;
  description: string;
}

/** Allow, inherit or deny one key; pressing Allow or Deny again returns to inherit. */
export function PermissionToggle({ value, onChange, label, description }: PermissionToggleProps) {
  const t = useT();
  const choices: Array<[OverrideValue, string, string]> = [
    ['ALLOW', t('permissions.allow'), 'is-allow'],
    [null, t('permissions.inherit'), 'is-inherit'],
    ['DENY', t('permissions.deny'), 'is-deny'],
  ];
  return (
    <div className="permission-row" role="group" aria-label={label}>
      <div className="permission-toggle__text">
        <span className="permission-row__label">{label}</span>
        <span className="permission-row__description">{description}</span>
      </div>
      <div className="permission-toggle__choices">
        {choices.map(([choice, text, tone]) => (
          <button
            key={text}
            type="button"
            aria-pressed={value === choice}
            className={`${tone}${value === choice ? ' is-on' : ''}`}
            onClick={() => onChange(choice !== null && value === choice ? null : choice)}
          >
            {text}
          </button>
        ))}
      </div>
    </div>
  );
}
