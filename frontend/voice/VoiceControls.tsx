import { Placeholder } from '../shell/ui/Placeholder';

export function VoiceControls() {
  return <Placeholder name="VoiceControls" />;
}
