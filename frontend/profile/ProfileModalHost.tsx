import { lazy, Suspense } from 'react';
import { useProfileModalStore } from './useProfileModalStore';

// The modal and its tabs load the first time a profile is opened.
const ProfileModal = lazy(() =>
  import('./views/ProfileModal').then((m) => ({ default: m.ProfileModal })),
);

/** Shows the full profile modal while the store says it is open. */
export function ProfileModalHost() {
  const isOpen = useProfileModalStore((s) => s.isOpen);
  const userId = useProfileModalStore((s) => s.userId);
  const closeProfile = useProfileModalStore((s) => s.closeProfile);
  if (!isOpen || !userId) return null;
  return (
    <Suspense fallback={null}>
      <ProfileModal userId={userId} onClose={closeProfile} />
    </Suspense>
  );
}
