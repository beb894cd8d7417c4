import clsx from 'clsx';
import { useId, type ReactNode } from 'react';

export interface SettingsToggleProps {
  label: ReactNode;
  checked: boolean;
  onChange: (value: boolean) => void;
  description?: ReactNode;
  disabled?: boolean;
}

/** A labelled on/off switch; a click asks for the opposite of the shown value. */
export function SettingsToggle({
  label,
  checked,
  onChange,
  description,
  disabled = false,
}: SettingsToggleProps) {
  const labelId = useId();
  return (
    <div className={clsx('settings-toggle', disabled && 'settings-toggle--disabled')}>
      <div>
        <span id={labelId} className="settings-toggle__label">
          {label}
        </span>
        {description !== undefined && <p className="settings-toggle__desc">{description}</p>}
      </div>
      <button
        type="button"
        role="switch"
        aria-checked={checked}
        aria-labelledby={labelId}
        disabled={disabled}
        className={clsx('settings-switch', checked && 'settings-switch--on')}
        onClick={() => onChange(!checked)}
      >
        <span className="settings-switch__knob" />
      </button>
    </div>
  );
}
