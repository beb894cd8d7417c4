import { useState, type ReactNode } from 'react';
import { checkMicPermission } from './checkMicPermission';
import { MicPermissionModal } from './MicPermissionModal';
import { connectToChannel } from './voiceSession';

/**
 * A channel card's join: the microphone permission first; when it is refused, the permission
 * help opens (its retry joins once the microphone is granted), else the user joins at once.
 */
export function useMicCheckedJoin(): { join: (channelId: string) => void; modal: ReactNode } {
  const [pending, setPending] = useState<string | null>(null);
  const join = (channelId: string) => {
    void checkMicPermission().then((permission) => {
      if (permission === 'denied') setPending(channelId);
      else void connectToChannel(channelId);
    });
  };
  const modal = (
    <MicPermissionModal
      open={pending !== null}
      onClose={() => setPending(null)}
      onRetry={() => {
        const channelId = pending;
        setPending(null);
        if (channelId) void connectToChannel(channelId);
      }}
    />
  );
  return { join, modal };
}
