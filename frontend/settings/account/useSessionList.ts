import { useCallback, useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { authService } from '../../session/authService';
import type { Session } from '../../session/types';
import { useAuthStore } from '../../session/useAuthStore';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';

/**
 * The id of this device's session: the one the service marks as current; only when no entry
 * carries the mark, the first (the service lists the oldest first, so this is a guess).
 */
export function currentSessionId(sessions: Session[]): string | undefined {
  return (sessions.find((s) => s.current === true) ?? sessions[0])?.id;
}

/** The sign-in sessions of the account, loaded on mount and kept until unmount. */
export function useSessionList() {
  const t = useT();
  const navigate = useNavigate();
  const [sessions, setSessions] = useState<Session[]>([]);
  const [loading, setLoading] = useState(true);
  const [revoking, setRevoking] = useState<string | null>(null);
  const mounted = useRef(true);

  const fetchList = useCallback(
    () =>
      authService.getSessions().then(
        (list) => (Array.isArray(list) ? list : []),
        () => [],
      ),
    [],
  );

  // The spinner shows until the first answer; a failed load shows the empty list.
  useEffect(() => {
    mounted.current = true;
    void fetchList().then((list) => {
      if (!mounted.current) return;
      setSessions(list);
      setLoading(false);
    });
    return () => {
      mounted.current = false;
    };
  }, [fetchList]);

  const currentId = currentSessionId(sessions);

  const revoke = useCallback(
    async (id: string) => {
      setRevoking(id);
      try {
        await authService.revokeSession(id);
        toast.success(t('account.sessionRevoked'));
        if (id === currentId) {
          // This device's own session has ended on the service: sign out here as well, instead
          // of waiting for the next refresh to fail.
          useSettingsStore.getState().setShowSettingsModal(false);
          if (useAuthStore.getState().isAuthenticated) useAuthStore.getState().logout();
          navigate('/login');
          return;
        }
        if (mounted.current) setSessions((list) => list.filter((s) => s.id !== id));
      } catch {
        toast.error(t('account.sessionRevokeError'));
      } finally {
        if (mounted.current) setRevoking(null);
      }
    },
    [currentId, navigate, t],
  );

  const revokeAll = useCallback(async () => {
    try {
      await authService.revokeAllSessions();
      const list = await fetchList();
      if (mounted.current) setSessions(list);
      toast.success(t('account.allSessionsRevoked'));
    } catch {
      toast.error(t('account.sessionRevokeError'));
    }
  }, [fetchList, t]);

  return { sessions, loading, revoking, currentId, revoke, revokeAll };
}
