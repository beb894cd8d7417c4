import clsx from 'clsx';
import { useRef, useState, type MouseEvent, type ReactNode } from 'react';
import { DecoratedAvatar } from '../../profile/DecoratedAvatar';
import { DisplayName } from '../../profile/DisplayName';
import { OwnProfilePopover } from '../../profile/OwnProfilePopover';
import { playToggleSound } from '../../realtime/sounds';
import { useRealtimeDown } from '../../realtime/useRealtimeDown';
import { useAuthStore, type User } from '../../session/useAuthStore';
import { AudioDevicePopover } from '../../voice/AudioDevicePopover';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { useT } from '../i18n/useT';
import type { AvatarStatus } from '../ui/Avatar';
import { HeadphonesIcon, MicIcon } from '../ui/icons';
import { Tooltip } from '../ui/Tooltip';

type ShownUser = User &
  Partial<{ username: string; avatarUrl: string | null; status: AvatarStatus | null }>;

const STATUS_KEYS = {
  ONLINE: 'status.online',
  IDLE: 'status.idle',
  DO_NOT_DISTURB: 'status.dnd',
  OFFLINE: 'status.invisible',
} as const;

const STATUSES: readonly AvatarStatus[] = [
  'ONLINE',
  'IDLE',
  'DO_NOT_DISTURB',
  'OFFLINE',
  'IN_GAME',
];

/** The user's status; none, or one this build does not know, counts as online. */
function statusOf(user: ShownUser | null): AvatarStatus {
  const status = user?.status;
  return status && STATUSES.includes(status) ? status : 'ONLINE';
}

function useStatusLabel(status: AvatarStatus): string {
  const t = useT();
  return status === 'IN_GAME' ? t('status.inGame', 'Oyunda') : t(STATUS_KEYS[status]);
}

type Popover = 'input' | 'output' | null;

export function UserPanel() {
  const t = useT();
  const user = useAuthStore((s) => s.user) as ShownUser | null;
  const reconnecting = useRealtimeDown();
  // While the connection is down the others do not see the status: the panel says so.
  const status = reconnecting ? 'OFFLINE' : statusOf(user);
  const chosenLabel = useStatusLabel(status);
  const statusLabel = reconnecting ? t('status.reconnecting') : chosenLabel;
  const isMuted = useVoiceStore((s) => s.isMuted);
  const isDeafened = useVoiceStore((s) => s.isDeafened);
  const [profileOpen, setProfileOpen] = useState(false);
  const identityRef = useRef<HTMLButtonElement>(null);
  const [popover, setPopover] = useState<Popover>(null);
  const [inputAnchor, setInputAnchor] = useState<HTMLElement | null>(null);
  const [outputAnchor, setOutputAnchor] = useState<HTMLElement | null>(null);
  const name = user?.username || 'User';

  const toggle = (action: () => void) => () => {
    playToggleSound();
    action();
  };
  const togglePopover = (kind: Exclude<Popover, null>) => (e?: MouseEvent) => {
    e?.preventDefault();
    e?.stopPropagation();
    setPopover((p) => (p === kind ? null : kind));
  };

  return (
    <div className="user-panel">
      <button
        ref={identityRef}
        type="button"
        className="user-panel__identity"
        onClick={() => setProfileOpen((o) => !o)}
      >
        <DecoratedAvatar
          src={user?.avatarUrl}
          alt={name}
          size="sm"
          status={status}
          decoration={user?.activeAvatarDecoration}
        />
        <span className="user-panel__text">
          <span className="user-panel__name">
            <DisplayName
              name={name}
              nameColor={user?.activeNameColor}
              namePlate={user?.activeNamePlate}
              className=""
            />
          </span>
          <span
            className={clsx(
              'user-panel__status',
              reconnecting && 'user-panel__status--reconnecting',
            )}
          >
            {statusLabel}
          </span>
        </span>
      </button>
      {profileOpen && (
        <OwnProfilePopover anchorRef={identityRef} onClose={() => setProfileOpen(false)} />
      )}
      <div className="user-panel__buttons">
        <MediaButton
          label={isMuted ? t('voice.unmute') : t('voice.mute')}
          on={isMuted}
          icon={<MicIcon size={16} />}
          onClick={toggle(useVoiceStore.getState().toggleMute)}
          onMenu={togglePopover('input')}
          onAnchorElement={setInputAnchor}
        />
        <MediaButton
          label={isDeafened ? t('voice.undeafen') : t('voice.deafen')}
          on={isDeafened}
          icon={<HeadphonesIcon size={16} />}
          onClick={toggle(useVoiceStore.getState().toggleDeafen)}
          onMenu={togglePopover('output')}
          onAnchorElement={setOutputAnchor}
        />
      </div>
      {popover && (
        <AudioDevicePopover
          type={popover}
          anchor={popover === 'input' ? inputAnchor : outputAnchor}
          onClose={() => setPopover(null)}
        />
      )}
    </div>
  );
}

function MediaButton({
  onAnchorElement,
  ...props
}: {
  label: string;
  on: boolean;
  icon: ReactNode;
  onClick: () => void;
  onMenu: (e?: MouseEvent) => void;
  onAnchorElement: (element: HTMLElement | null) => void;
}) {
  return (
    <span className="media-button" ref={onAnchorElement}>
      <Tooltip content={props.label}>
        <button
          type="button"
          aria-label={props.label}
          aria-pressed={props.on}
          className={clsx('media-button__main', props.on && 'media-button__main--on')}
          onClick={props.onClick}
          onContextMenu={props.onMenu}
        >
          {props.icon}
        </button>
      </Tooltip>
      <button
        type="button"
        className="media-button__badge"
        aria-label={`${props.label}: devices`}
        onClick={props.onMenu}
      />
    </span>
  );
}
