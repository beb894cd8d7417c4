import { ROLE_COLORS } from './settingsTabs';

export interface RoleColorGridProps {
  label: string;
  value: string;
  onChange: (color: string) => void;
}

/** The role colours as swatches; the chosen one is marked. */
export function RoleColorGrid({ label, value, onChange }: RoleColorGridProps) {
  return (
    <div className="role-colors" role="radiogroup" aria-label={label}>
      {ROLE_COLORS.map((color) => (
        <button
          key={color}
          type="button"
          role="radio"
          aria-checked={color === value}
          aria-label={color}
          className={`role-colors__swatch${color === value ? ' is-selected' : ''}`}
          style={{ background: color }}
          onClick={() => onChange(color)}
        />
      ))}
    </div>
  );
}
