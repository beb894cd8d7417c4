import { useEffect } from 'react';
import { memberName, useVoiceMembers } from '../serverView';
import { useVoiceStore } from '../useVoiceStore';

/** Keeps the room's participant names and avatars in step with the server's member records. */
export function useParticipantInfoSync(): void {
  const members = useVoiceMembers();
  const participants = useVoiceStore((s) => s.participants);
  useEffect(() => {
    const store = useVoiceStore.getState();
    for (const userId of participants) {
      const member = members.find((m) => m.userId === userId || m.user?.id === userId);
      if (!member) continue;
      const name = memberName(member);
      const avatarUrl = member.user?.avatarUrl ?? null;
      const known = store.participantInfo[userId];
      if (known?.name !== name || (known.avatarUrl ?? null) !== avatarUrl) {
        store.setParticipantInfo(userId, { name, avatarUrl });
      }
    }
  }, [members, participants]);
}
