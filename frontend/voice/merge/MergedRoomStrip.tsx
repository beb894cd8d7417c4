import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { useVoiceMergeStore } from './useVoiceMergeStore';
import { voiceMergeService } from './voiceMergeService';

/** While the user's room is merged: a note and the button that ends the merge for both rooms. */
export function MergedRoomStrip() {
  const t = useT();
  const mergeId = useVoiceMergeStore((s) => s.activeMerge?.mergeId);
  return (
    <div className="merge-banner" role="status">
      <span className="merge-banner__text">{t('voiceMerge.merged')}</span>
      {mergeId && (
        <Button
          size="sm"
          variant="secondary"
          onClick={() => void voiceMergeService.endMerge(mergeId).catch(() => {})}
        >
          {t('voiceMerge.end')}
        </Button>
      )}
    </div>
  );
}
