import clsx from 'clsx';
import type { ReactNode } from 'react';
import { MessageComposer } from '../../chat/MessageComposer';
import { useT } from '../../shell/i18n/useT';
import { HeadphonesIcon, MicIcon } from '../../shell/ui/icons';
import { Tooltip } from '../../shell/ui/Tooltip';
import { MicrophoneNote } from '../MicrophoneNote';
import { useVoiceStore } from '../useVoiceStore';
import { toggleCamera, toggleScreenShare, withToggleSound } from '../voiceActions';
import { CameraIcon, ChatIcon, LeaveIcon, ScreenIcon } from '../voiceIcons';
import type { VoiceChat } from './VoiceChatPanel';

function BarButton(props: {
  label: string;
  on?: boolean;
  danger?: boolean;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <Tooltip content={props.label}>
      <button
        type="button"
        aria-label={props.label}
        aria-pressed={props.on}
        className={clsx(
          'voice-bar__button',
          props.on && 'voice-bar__button--on',
          props.danger && 'voice-bar__button--danger',
        )}
        onClick={props.onClick}
      >
        {props.children}
      </button>
    </Tooltip>
  );
}

export interface VoiceControlBarProps {
  channelName: string;
  chatOpen: boolean;
  chat: VoiceChat;
  onToggleChat: () => void;
  onLeave: () => void;
}

/** The voice view's controls: mute, deafen, camera, share, chat and leave. */
export function VoiceControlBar({
  channelName,
  chatOpen,
  chat,
  onToggleChat,
  onLeave,
}: VoiceControlBarProps) {
  const t = useT();
  const isMuted = useVoiceStore((s) => s.isMuted);
  const isDeafened = useVoiceStore((s) => s.isDeafened);
  const isCameraOn = useVoiceStore((s) => s.isCameraOn);
  const isScreenSharing = useVoiceStore((s) => s.isScreenSharing);
  // The room's server, whose own emoji the chat's picker offers.
  const serverId = useVoiceStore((s) => s.activeVoiceServerId) ?? undefined;
  const store = useVoiceStore.getState;

  return (
    <div className="voice-bar">
      <MicrophoneNote />
      <div className="voice-bar__buttons">
        <BarButton
          label={isMuted ? t('voice.unmute') : t('voice.mute')}
          on={isMuted}
          onClick={withToggleSound(() => store().toggleMute())}
        >
          <MicIcon size={18} />
        </BarButton>
        <BarButton
          label={isDeafened ? t('voice.undeafen') : t('voice.deafen')}
          on={isDeafened}
          onClick={withToggleSound(() => store().toggleDeafen())}
        >
          <HeadphonesIcon size={18} />
        </BarButton>
        <BarButton
          label={isCameraOn ? t('voice.cameraOff') : t('voice.cameraOn')}
          on={isCameraOn}
          onClick={() => void toggleCamera()}
        >
          <CameraIcon size={18} />
        </BarButton>
        <BarButton
          label={isScreenSharing ? t('voice.stopShare') : t('voice.shareScreen')}
          on={isScreenSharing}
          onClick={toggleScreenShare}
        >
          <ScreenIcon size={18} />
        </BarButton>
        <BarButton label="Sohbet" on={chatOpen} onClick={onToggleChat}>
          <ChatIcon size={18} />
        </BarButton>
        <Tooltip content={t('voice.leaveVoice')}>
          <button
            type="button"
            className="voice-bar__leave"
            title={t('voice.leaveVoice')}
            onClick={onLeave}
          >
            <LeaveIcon size={16} />
            {t('voice.leave', 'Ayril')}
          </button>
        </Tooltip>
      </div>
      {chatOpen && (
        <div className="voice-bar__composer">
          <MessageComposer
            placeholder={channelName}
            onSend={(text, attachments) => chat.sendMessage(text, undefined, attachments)}
            onUploadFile={chat.uploadFile}
            onTyping={chat.handleTyping}
            serverId={serverId}
          />
        </div>
      )}
    </div>
  );
}
