import clsx from 'clsx';
import { useT } from '../../shell/i18n/useT';
import { screenShareText, type BoostLevel } from './boostLevels';

/** One level's card: its requirement and the four limits it lifts; lit once reached. */
export function BoostLevelCard({ entry, lit }: { entry: BoostLevel; lit: boolean }) {
  const t = useT();
  return (
    <article
      className={clsx('boost-level', lit && 'boost-level--lit')}
      aria-label={`${t('serverSettings.level')} ${entry.level}`}
      data-lit={lit || undefined}
    >
      <h4>
        {t('serverSettings.level')} {entry.level}
      </h4>
      <p className="boost-level__need">{entry.requiredBoosts} boost</p>
      <ul>
        <li>
          {entry.maxMembers} {t('server.member')}
        </li>
        <li>
          {entry.maxUploadSizeMB}MB {t('monetization.maxUpload')}
        </li>
        <li>{screenShareText(entry)}</li>
        <li>
          {entry.audioBitrateKbps}kbps {t('monetization.audio')}
        </li>
      </ul>
    </article>
  );
}

/** What the server has now, at its current level. */
export function BoostBenefits({ entry }: { entry: BoostLevel }) {
  const t = useT();
  const rows: Array<[string, string]> = [
    [t('monetization.screenShare'), screenShareText(entry)],
    [t('monetization.audio'), `${entry.audioBitrateKbps}kbps`],
    [t('monetization.maxMembers'), String(entry.maxMembers)],
    [t('monetization.maxUpload'), `${entry.maxUploadSizeMB}MB`],
  ];
  return (
    <section className="boost-benefits" aria-label={t('serverSettings.currentBenefits')}>
      <h3 className="boost-tab__heading">{t('serverSettings.currentBenefits')}</h3>
      <dl>
        {rows.map(([label, value]) => (
          <div key={label} className="boost-benefits__row">
            <dt>{label}:</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
    </section>
  );
}
