import { Placeholder } from '../../shell/ui/Placeholder';

export function VoiceVideoSettings() {
  return <Placeholder name="VoiceVideoSettings" />;
}
