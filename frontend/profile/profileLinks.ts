import { provideSocialLinks } from '../social/socialLinks';
import { registerVoiceLinks } from '../voice/voiceLinks';
import { useProfileModalStore } from './useProfileModalStore';

const openProfile = (userId: string) => useProfileModalStore.getState().openProfile(userId);

// The friends, direct-message and voice screens open the profile modal through these links.
provideSocialLinks({ openProfile });
registerVoiceLinks({ openProfile });
