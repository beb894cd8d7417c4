import type { AudioDevice } from '../../voice/devices/useAudioDevices';

export interface DeviceSelectProps {
  label: string;
  devices: readonly AudioDevice[];
  value: string;
  /** Chosen: the id and the name of the device. */
  onChange: (deviceId: string, name: string | undefined) => void;
  /** What a stored device that is not connected reads as. */
  missingLabel: string;
  /** What the chosen device reads as while no device is listed yet. */
  chosenName: string;
}

/** A device list; the system's own device is always offered. */
export function DeviceSelect({
  label,
  devices,
  value,
  onChange,
  missingLabel,
  chosenName,
}: DeviceSelectProps) {
  const hasDefault = devices.some((d) => d.deviceId === 'default');
  // Before the engine names its devices the list is empty: the choice shows by its stored name,
  // and nothing is known to be missing.
  const unlisted = devices.length === 0 && value !== 'default';
  const known = value === 'default' || unlisted || devices.some((d) => d.deviceId === value);
  return (
    <label className="settings-field">
      <span className="settings-field__label">{label}</span>
      <select
        className="settings-select"
        value={value}
        onChange={(e) =>
          onChange(e.target.value, devices.find((d) => d.deviceId === e.target.value)?.label)
        }
      >
        {!hasDefault && <option value="default">Default</option>}
        {unlisted && <option value={value}>{chosenName}</option>}
        {!known && <option value={value}>{missingLabel}</option>}
        {devices.map((d) => (
          <option key={d.deviceId} value={d.deviceId}>
            {d.label}
          </option>
        ))}
      </select>
    </label>
  );
}
