import type { AudioDevice } from '../../voice/devices/useAudioDevices';

export interface DeviceSelectProps {
  label: string;
  devices: readonly AudioDevice[];
  value: string;
  onChange: (deviceId: string) => void;
}

/** A device list; the system's own device is always offered. */
export function DeviceSelect({ label, devices, value, onChange }: DeviceSelectProps) {
  const hasDefault = devices.some((d) => d.deviceId === 'default');
  const known = value === 'default' || devices.some((d) => d.deviceId === value);
  return (
    <label className="settings-field">
      <span className="settings-field__label">{label}</span>
      <select className="settings-select" value={value} onChange={(e) => onChange(e.target.value)}>
        {!hasDefault && <option value="default">Default</option>}
        {!known && <option value={value}>{value}</option>}
        {devices.map((d) => (
          <option key={d.deviceId} value={d.deviceId}>
            {d.label}
          </option>
        ))}
      </select>
    </label>
  );
}
