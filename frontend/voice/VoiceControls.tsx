import { useT } from '../shell/i18n/useT';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { Tooltip } from '../shell/ui/Tooltip';
import { MicrophoneNote } from './MicrophoneNote';
import { PingMeter } from './PingMeter';
import { useVoiceStore } from './useVoiceStore';
import { toggleCamera, toggleScreenShare } from './voiceActions';
import { CameraIcon, LeaveIcon, ScreenIcon, SettingsIcon } from './voiceIcons';
import { leaveVoice } from './voiceSession';
import './voiceBar.css';

function ControlButton(props: {
  label: string;
  on?: boolean;
  danger?: boolean;
  onClick: () => void;
  children: React.ReactNode;
}) {
  return (
    <Tooltip content={props.label}>
      <button
        type="button"
        aria-label={props.label}
        aria-pressed={props.on}
        className={`voice-controls__button${props.on ? ' voice-controls__button--on' : ''}${props.danger ? ' voice-controls__button--danger' : ''}`}
        onClick={props.onClick}
      >
        {props.children}
      </button>
    </Tooltip>
  );
}

/** The bottom bar's voice controls: camera, share and leave in a room; ping and settings always. */
export function VoiceControls() {
  const t = useT();
  const isConnected = useVoiceStore((s) => s.isConnected);
  const isCameraOn = useVoiceStore((s) => s.isCameraOn);
  const isScreenSharing = useVoiceStore((s) => s.isScreenSharing);
  return (
    <div className="voice-controls">
      {isConnected && (
        <>
          <MicrophoneNote />
          <ControlButton
            label={t('voice.camera', 'Camera')}
            on={isCameraOn}
            onClick={() => void toggleCamera()}
          >
            <CameraIcon size={16} />
          </ControlButton>
          <ControlButton
            label={t('voice.screenShare', 'Screen Share')}
            on={isScreenSharing}
            onClick={toggleScreenShare}
          >
            <ScreenIcon size={16} />
          </ControlButton>
          <ControlButton label={t('voice.leaveVoice')} danger onClick={() => leaveVoice('bar')}>
            <LeaveIcon size={16} />
          </ControlButton>
        </>
      )}
      <PingMeter />
      <ControlButton
        label={t('common.settings')}
        onClick={() => useSettingsStore.getState().setShowSettingsModal(true)}
      >
        <SettingsIcon size={16} />
      </ControlButton>
    </div>
  );
}
