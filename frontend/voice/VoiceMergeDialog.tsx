import clsx from 'clsx';
import { useEffect, useRef, useState } from 'react';
import { useServerStore } from '../servers/useServerStore';
import { getApiErrorReason } from '../session/apiErrors';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { Avatar } from '../shell/ui/Avatar';
import { Button } from '../shell/ui/Button';
import { Modal } from '../shell/ui/Modal';
import { Spinner } from '../shell/ui/Spinner';
import { groupCandidates } from './merge/candidates';
import type { MergeCandidate } from './merge/types';
import { useVoiceMergeStore } from './merge/useVoiceMergeStore';
import { voiceMergeService } from './merge/voiceMergeService';
import './merge/merge.css';
import { useVoiceStore } from './useVoiceStore';

export interface VoiceMergeDialogProps {
  /** The voice channel the user is in: the room that asks to merge. */
  sourceChannelId: string;
  onClose: () => void;
}

const SHOWN_AVATARS = 5;

/** Asks a voice channel of another server to merge with the user's room. */
export function VoiceMergeDialog({ sourceChannelId, onClose }: VoiceMergeDialogProps) {
  const t = useT();
  const listedServerId = useServerStore(
    (s) => s.channels.find((c) => c.id === sourceChannelId)?.serverId ?? null,
  );
  const roomServerId = useVoiceStore((s) => s.activeVoiceServerId);
  const sourceServerId = listedServerId ?? roomServerId;
  const waiting = useVoiceMergeStore((s) => s.waitingForVoteResult);
  const merged = useVoiceMergeStore((s) => s.isMerged);
  const mergedAtOpen = useRef(merged);
  // A merge that starts while the dialog is open (the vote passed) ends the dialog's work.
  useEffect(() => {
    if (merged && !mergedAtOpen.current) onClose();
  }, [merged, onClose]);
  const [candidates, setCandidates] = useState<MergeCandidate[] | null>(null);
  const [selected, setSelected] = useState<string | null>(null);
  const [sending, setSending] = useState(false);

  useEffect(() => {
    let current = true;
    voiceMergeService.getAvailableChannels().then(
      (list) => current && setCandidates(Array.isArray(list) ? list : []),
      () => current && setCandidates([]),
    );
    return () => {
      current = false;
    };
  }, []);

  const groups = groupCandidates(candidates ?? [], sourceServerId);

  const request = async () => {
    if (!selected || sending) return;
    setSending(true);
    try {
      const answer = await voiceMergeService.requestMerge(sourceChannelId, selected);
      if (answer.immediate) {
        toast.success(t('voiceMerge.accepted'));
        onClose();
        return;
      }
      useVoiceMergeStore.getState().setWaitingForVoteResult(true, answer.merge.id);
    } catch (error) {
      toast.error(getApiErrorReason(error) ?? t('common.error'));
    } finally {
      setSending(false);
    }
  };

  let body;
  if (waiting) {
    body = <p className="merge-dialog__status">{t('voiceMerge.waiting')}</p>;
  } else if (candidates === null) {
    body = (
      <div className="merge-dialog__status">
        <Spinner size={24} />
      </div>
    );
  } else if (groups.length === 0) {
    body = <p className="merge-dialog__status">{t('voiceMerge.noChannels')}</p>;
  } else {
    body = groups.map((group) => (
      <section key={group.serverId} className="merge-dialog__server">
        <header className="merge-dialog__server-name">
          <Avatar src={group.serverIcon} alt={group.serverName} size="sm" />
          <span>{group.serverName}</span>
        </header>
        {group.channels.map((c) => (
          <button
            key={c.channelId}
            type="button"
            aria-pressed={selected === c.channelId}
            className={clsx('merge-dialog__channel', selected === c.channelId && 'is-selected')}
            onClick={() => setSelected(c.channelId)}
          >
            <span className="merge-dialog__channel-name">{c.channelName}</span>
            <span className="merge-dialog__count">{c.participantCount}</span>
            <span className="merge-dialog__avatars">
              {c.participants.slice(0, SHOWN_AVATARS).map((p) => (
                <Avatar key={p.id} src={p.avatarUrl} alt={p.username} size="xs" />
              ))}
              {c.participants.length > SHOWN_AVATARS && (
                <span>+{c.participants.length - SHOWN_AVATARS}</span>
              )}
            </span>
          </button>
        ))}
      </section>
    ));
  }

  return (
    <Modal open onClose={onClose} title={t('voiceMerge.title')}>
      <p className="merge-dialog__text">{t('voiceMerge.description')}</p>
      <div className="merge-dialog__body">{body}</div>
      <footer className="merge-dialog__footer">
        <Button variant="secondary" onClick={onClose}>
          {t('common.cancel')}
        </Button>
        {!waiting && (
          <Button disabled={!selected || sending} loading={sending} onClick={() => void request()}>
            {t('voiceMerge.request')}
          </Button>
        )}
      </footer>
    </Modal>
  );
}
