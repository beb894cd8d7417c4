import { useEffect } from 'react';
import { useNavigate } from 'react-router-dom';
import { create } from 'zustand';
import { useAuthStore } from '../session/useAuthStore';
import { useT } from '../shell/i18n/useT';
import { takeLostRoom, type LostRoom } from './lostRoom';
import { voiceServerView } from './serverView';
import { voiceService } from './voiceService';
import { connectToChannel } from './voiceSession';
import './voiceBar.css';

interface LostRoomState {
  /** The room the last page left by ending, while the notice shows. */
  room: LostRoom | null;
  reset: () => void;
}

export const useLostRoomStore = create<LostRoomState>()((set) => ({
  room: null,
  reset: () => set({ room: null }),
}));

/**
 * Once the user is known: when the last page of this tab ended while in a room, the server is
 * told that the room was left (so the others stop seeing the user at once) and the notice shows.
 */
export function noticeLostRoom(userId: string): void {
  const room = takeLostRoom(userId);
  if (!room) return;
  void voiceService.leaveChannel(room.channelId).catch(() => {});
  useLostRoomStore.setState({ room });
}

/** Tells the user that the room was left when the page ended, with the way back in. */
export function LostRoomNotice() {
  const t = useT();
  const navigate = useNavigate();
  const userId = useAuthStore((s) => s.user?.id);
  const room = useLostRoomStore((s) => s.room);
  useEffect(() => {
    if (userId) noticeLostRoom(userId);
  }, [userId]);
  if (!room) return null;
  const close = () => useLostRoomStore.getState().reset();
  const rejoin = () => {
    close();
    if (room.serverId) voiceServerView.setActiveServer(room.serverId);
    voiceServerView.setActiveChannel(room.channelId);
    void navigate('/channels');
    void connectToChannel(room.channelId);
  };
  return (
    <div role="status" className="lost-room">
      <p className="lost-room__text">
        {t('voice.lostRoom', { channel: room.channelName ?? t('voice.title', 'Voice') })}
      </p>
      <button type="button" className="lost-room__button lost-room__button--main" onClick={rejoin}>
        {t('voice.rejoin')}
      </button>
      <button type="button" className="lost-room__button" onClick={close}>
        {t('common.close')}
      </button>
    </div>
  );
}
