import { Placeholder } from '../shell/ui/Placeholder';

export function VoiceIsland() {
  return <Placeholder name="VoiceIsland" />;
}
