import { Placeholder } from '../shell/ui/Placeholder';

export interface VoiceRoomProps {
  viewing: boolean;
}

export function VoiceRoom({ viewing }: VoiceRoomProps) {
  return (
    <div className="voice-room-slot" data-viewing={viewing}>
      {viewing && <Placeholder name="VoiceRoom" />}
    </div>
  );
}
