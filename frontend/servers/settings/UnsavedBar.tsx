import { Button } from '../../shell/ui/Button';
import './settings.css';

export interface UnsavedBarProps {
  hint: string;
  resetLabel: string;
  saveLabel: string;
  saving: boolean;
  /** False keeps the save button disabled. */
  canSave?: boolean;
  onReset: () => void;
  onSave: () => void;
}

/** A bar at the foot of a form while it holds unsaved changes: undo them, or save them. */
export function UnsavedBar(props: UnsavedBarProps) {
  return (
    <div className="settings-unsaved" role="status">
      <span className="settings-unsaved__hint">{props.hint}</span>
      <div className="settings-unsaved__actions">
        <Button variant="ghost" onClick={props.onReset}>
          {props.resetLabel}
        </Button>
        <Button loading={props.saving} disabled={props.canSave === false} onClick={props.onSave}>
          {props.saveLabel}
        </Button>
      </div>
    </div>
  );
}
