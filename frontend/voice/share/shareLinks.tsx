import { registerVoiceLinks } from '../voiceLinks';
import { useVoiceStore } from '../useVoiceStore';
import { OwnSharePreview } from './OwnSharePreview';
import { ScreenShareView } from './ScreenShareView';
import { openSharePicker } from './sharePicker';

/** The share controls of the voice screens; loaded with the room. */
export function registerShareLinks(): () => void {
  return registerVoiceLinks({
    toggleScreenShare: (limits) => {
      const voice = useVoiceStore.getState();
      if (voice.isScreenSharing) {
        voice.stopScreenShare();
        return;
      }
      openSharePicker({
        maxWidth: limits.maxScreenWidth,
        maxHeight: limits.maxScreenHeight,
        maxFps: limits.maxScreenFps,
      });
    },
    renderOwnSharePreview: ({ onStop }) => <OwnSharePreview onStop={onStop} />,
    renderScreenShareView: ({ onBack }) => <ScreenShareView onBack={onBack} />,
  });
}
