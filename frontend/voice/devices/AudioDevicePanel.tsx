import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { useT } from '../../shell/i18n/useT';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { chooseDevice, chosenDeviceName } from './deviceChoice';
import { NoiseFilterToggle } from './NoiseFilterToggle';
import { useAudioDevices } from './useAudioDevices';
import { ChevronDownIcon } from '../voiceIcons';
import type { AudioDevicePopoverProps } from '../AudioDevicePopover';
import './devices.css';
import { useEscapeLayer } from '../../shell/ui/useEscapeLayer';
import { RangeInput } from '../../shell/ui/RangeInput';

const GAP = 8;

/** Device, volume and (for the microphone) the noise filter, above a user-panel button. */
export function AudioDevicePanel({ type, anchor, onClose }: AudioDevicePopoverProps) {
  const t = useT();
  const input = type === 'input';
  const devices = useAudioDevices(input ? 'audioinput' : 'audiooutput');
  const deviceId = useSettingsStore((s) => (input ? s.audioInputDevice : s.audioOutputDevice));
  const volume = useSettingsStore((s) => (input ? s.inputVolume : s.outputVolume));
  const [listOpen, setListOpen] = useState(false);
  const [position, setPosition] = useState<{ left: number; top: number } | null>(null);
  const ref = useRef<HTMLDivElement>(null);
  // Escape closes the open device list first, then the panel.
  useEscapeLayer(() => (listOpen ? setListOpen(false) : onClose()));

  useLayoutEffect(() => {
    if (!anchor || !ref.current) return;
    const a = anchor.getBoundingClientRect();
    const p = ref.current.getBoundingClientRect();
    setPosition({
      left: Math.max(0, a.left + a.width / 2 - p.width / 2),
      top: Math.max(0, a.top - GAP - p.height),
    });
  }, [anchor, listOpen, devices.length]);

  useEffect(() => {
    const onPointer = (e: MouseEvent) => {
      const target = e.target as Node;
      if (!ref.current?.contains(target) && !anchor?.contains(target)) onClose();
    };
    document.addEventListener('mousedown', onPointer, true);
    return () => {
      document.removeEventListener('mousedown', onPointer, true);
    };
  }, [anchor, onClose]);

  const settings = useSettingsStore.getState();
  const listed = devices.find((d) => d.deviceId === deviceId);
  // A stored device that is not connected: the system's own plays, and a note says so.
  const gone = !listed && deviceId !== 'default' && devices.length > 0;
  // Before the engine names its devices the choice reads by the name stored with it.
  const unlisted = devices.length === 0 && deviceId !== 'default';
  const current =
    listed?.label ??
    (unlisted ? chosenDeviceName(input ? 'audioinput' : 'audiooutput', deviceId) : 'Default');
  const choose = (id: string) => {
    chooseDevice(
      input ? 'audioinput' : 'audiooutput',
      id,
      devices.find((d) => d.deviceId === id)?.label,
    );
    setListOpen(false);
  };
  const volumeLabel = input ? t('audioPopover.inputVolume') : t('audioPopover.outputVolume');

  return createPortal(
    <div
      ref={ref}
      className="audio-popover"
      role="dialog"
      aria-label={input ? t('audioPopover.inputDevice') : t('audioPopover.outputDevice')}
      style={{
        left: position?.left ?? 0,
        top: position?.top ?? 0,
        visibility: position ? undefined : 'hidden',
      }}
    >
      <button
        type="button"
        className="audio-popover__head"
        aria-expanded={listOpen}
        onClick={() => setListOpen((o) => !o)}
      >
        <span className="audio-popover__kind">
          {input ? t('audioPopover.inputDevice') : t('audioPopover.outputDevice')}
        </span>
        <span className="audio-popover__device">{current}</span>
        <ChevronDownIcon size={14} />
      </button>
      {gone && (
        <p className="audio-popover__note" role="status">
          {input ? t('voice.micDeviceGone') : t('voice.speakerDeviceGone')}
        </p>
      )}
      {listOpen && (
        <ul className="audio-popover__list" role="listbox">
          {devices.map((d) => (
            <li key={d.deviceId}>
              <button
                type="button"
                role="option"
                aria-selected={d.deviceId === deviceId}
                onClick={() => choose(d.deviceId)}
              >
                {d.label}
              </button>
            </li>
          ))}
        </ul>
      )}
      <label className="audio-popover__volume">
        <span>{volumeLabel}</span>
        <RangeInput
          min={0}
          max={200}
          value={volume}
          aria-label={volumeLabel}
          onChange={(e) => {
            const value = Number(e.target.value);
            if (input) settings.setInputVolume(value);
            else settings.setOutputVolume(value);
          }}
        />
        <span className="audio-popover__value">{volume}%</span>
      </label>
      {input && <NoiseFilterToggle />}
      <button
        type="button"
        className="audio-popover__settings"
        onClick={() => {
          onClose();
          settings.setShowSettingsModal(true);
        }}
      >
        {t('audioPopover.audioSettings')}
      </button>
    </div>,
    document.body,
  );
}
