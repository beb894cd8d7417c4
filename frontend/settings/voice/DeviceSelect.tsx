import type { AudioDevice } from '../../voice/devices/useAudioDevices';

export interface DeviceSelectProps {
  label: string;
  devices: readonly AudioDevice[];
  value: string;
  /** Chosen: the id and the name of the device. */
  onChange: (deviceId: string, name: string | undefined) => void;
  /** What a stored device that is not connected reads as. */
  missingLabel: string;
}

/** A device list; the system's own device is always offered. */
export function DeviceSelect({ label, devices, value, onChange, missingLabel }: DeviceSelectProps) {
  const hasDefault = devices.some((d) => d.deviceId === 'default');
  // Before the engine names its devices the list is empty: nothing is known to be missing.
  const known =
    value === 'default' || devices.length === 0 || devices.some((d) => d.deviceId === value);
  return (
    <label className="settings-field">
      <span className="settings-field__label">{label}</span>
      <select
        className="settings-select"
        value={known && devices.length === 0 ? 'default' : value}
        onChange={(e) =>
          onChange(e.target.value, devices.find((d) => d.deviceId === e.target.value)?.label)
        }
      >
        {!hasDefault && <option value="default">Default</option>}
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
