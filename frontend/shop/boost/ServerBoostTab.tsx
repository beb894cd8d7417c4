import { useEffect, useState } from 'react';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import type { BoostStatus } from '../shopTypes';
import { runShopAction } from '../page/runShopAction';
import { BoostBenefits, BoostLevelCard } from './BoostLevelCard';
import { BOOST_LEVELS, boostProgress } from './boostLevels';
import { BoosterChips } from './BoosterChips';
import { boostService } from './boostService';
import './boost.css';

/** The server settings' boost tab: the server's level, progress, what each level gives, boosters. */
export function ServerBoostTab({ serverId }: { serverId: string }) {
  const t = useT();
  // The status belongs to the server it was read for; another server starts from nothing.
  const [loaded, setLoaded] = useState<{ serverId: string; status: BoostStatus | null } | null>(
    null,
  );
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let live = true;
    boostService.getStatus(serverId).then(
      (status) => live && setLoaded({ serverId, status }),
      () => live && setLoaded({ serverId, status: null }),
    );
    return () => {
      live = false;
    };
  }, [serverId]);

  if (loaded?.serverId !== serverId) return <p className="boost-tab">{t('common.loading')}</p>;
  const status = loaded.status;
  const progress = boostProgress(status);
  const level = status?.level ?? 0;

  const boost = async () => {
    if (busy) return;
    setBusy(true);
    const done = await runShopAction(() => boostService.purchaseBoost(serverId));
    if (done) {
      try {
        setLoaded({ serverId, status: await boostService.getStatus(serverId) });
      } catch {
        // The boost went through; the next opening of the tab shows it.
      }
      toast.success(t('common.success'));
    }
    setBusy(false);
  };

  return (
    <div className="boost-tab">
      <section className="boost-status">
        <div>
          <h3 className="boost-status__title">{t('monetization.boostStatus')}</h3>
          <p className="boost-status__level">
            {t('monetization.boostLevel', { level })} — {status?.boostCount ?? 0} boost
          </p>
        </div>
        <Button onClick={() => void boost()} loading={busy}>
          {t('serverSettings.boostThisServer')}
        </Button>
      </section>
      <p className="boost-progress__text">
        {t('serverSettings.boostProgress', {
          current: progress.count,
          required: progress.required,
          level: progress.target,
        })}
      </p>
      <div
        className="boost-progress"
        role="progressbar"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={Math.round(progress.percent)}
      >
        <div className="boost-progress__bar" style={{ width: `${progress.percent}%` }} />
      </div>
      <h3 className="boost-tab__heading">{t('serverSettings.boostLevels')}</h3>
      <div className="boost-levels">
        {BOOST_LEVELS.slice(1).map((entry) => (
          <BoostLevelCard key={entry.level} entry={entry} lit={level >= entry.level} />
        ))}
      </div>
      <BoostBenefits entry={progress.current} />
      {status && status.boosters.length > 0 && <BoosterChips boosters={status.boosters} />}
    </div>
  );
}
