import { useRoomContext } from '@livekit/components-react';
import { RoomEvent, Track, type LocalTrackPublication } from 'livekit-client';
import { useEffect } from 'react';
import { useVoiceStore } from '../useVoiceStore';
import { CaptureSourcePicker } from './CaptureSourcePicker';
import { registerShareStop, startShare } from './screenShare';
import { closeSharePicker, useSharePickerStore } from './sharePicker';

/** The room's share picker and the share's stop function, while the room lives. */
export function SharePickerHost() {
  const room = useRoomContext();
  const limits = useSharePickerStore((s) => s.limits);

  useEffect(() => {
    registerShareStop(room);
    // A share the browser ended by itself (its own stop bar) clears the flag.
    const onUnpublished = (publication: LocalTrackPublication) => {
      if (publication.source !== Track.Source.ScreenShare) return;
      const voice = useVoiceStore.getState();
      if (voice.isScreenSharing) voice.stopScreenShare();
    };
    room.on(RoomEvent.LocalTrackUnpublished, onUnpublished);
    return () => {
      room.off(RoomEvent.LocalTrackUnpublished, onUnpublished);
      closeSharePicker();
    };
  }, [room]);

  if (!limits) return null;
  return (
    <CaptureSourcePicker
      open
      onClose={closeSharePicker}
      maxWidth={limits.maxWidth}
      maxHeight={limits.maxHeight}
      maxFps={limits.maxFps}
      onSelect={(sourceId, sourceType, preset, systemAudio, sourceName) => {
        closeSharePicker();
        void startShare(room, sourceId, sourceType, preset, systemAudio, sourceName);
      }}
    />
  );
}
