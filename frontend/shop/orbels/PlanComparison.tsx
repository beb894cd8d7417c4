import { useT, type TranslationKey } from '../../shell/i18n/useT';
import { PLAN_LIMITS, PLAN_ORDER, UNLIMITED, type PlanLimits } from '../plans';

const COLUMNS = [
  ['FREE', 'orbels.freePlan'],
  ['ORBELS', 'orbels.orbels'],
  ['ORBELS_PRO', 'orbels.orbelsPro'],
  ['ORBELS_ULTRA', 'orbels.orbelsUltra'],
] as const;

type NumberField = {
  [K in keyof PlanLimits]: PlanLimits[K] extends number ? K : never;
}[keyof PlanLimits];

const NUMBER_ROWS: ReadonlyArray<
  readonly [label: TranslationKey, field: NumberField, suffix: string]
> = [
  ['orbels.features.maxServers', 'maxOwnedServers', ''],
  ['orbels.features.maxMembers', 'maxMembers', ''],
  ['orbels.features.uploadSize', 'maxUploadSizeMB', 'MB'],
  ['orbels.features.audioQuality', 'audioBitrateKbps', 'kbps'],
  ['orbels.features.monthlyVelms', 'monthlyVelms', ''],
  ['orbels.features.freeBoosts', 'freeBoosts', ''],
  ['orbels.features.boostDiscount', 'boostDiscountPercent', '%'],
  ['orbels.features.shopDiscount', 'shopDiscountPercent', '%'],
];

const FLAG_ROWS = [
  ['orbels.features.animatedAvatar', 'animatedAvatar'],
  ['orbels.features.profileBanner', 'profileBanner'],
] as const;

/** The four tiers side by side. */
export function PlanComparison() {
  const t = useT();
  return (
    <section className="orbels__section" aria-labelledby="orbels-comparison">
      <h2 id="orbels-comparison" className="orbels__heading">
        {t('orbels.comparison')}
      </h2>
      <div className="plan-table__scroll">
        <table className="plan-table">
          <thead>
            <tr>
              <td />
              {COLUMNS.map(([plan, key]) => (
                <th key={plan} scope="col">
                  {t(key)}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {NUMBER_ROWS.map(([label, field, suffix]) => (
              <tr key={field}>
                <th scope="row">{t(label)}</th>
                {PLAN_ORDER.map((plan) => {
                  const value = PLAN_LIMITS[plan][field];
                  return (
                    <td key={plan}>
                      {value === UNLIMITED ? t('orbels.unlimited') : `${value}${suffix}`}
                    </td>
                  );
                })}
              </tr>
            ))}
            {FLAG_ROWS.map(([label, field]) => (
              <tr key={field}>
                <th scope="row">{t(label)}</th>
                {PLAN_ORDER.map((plan) => (
                  <td key={plan}>
                    {PLAN_LIMITS[plan][field] ? (
                      <span className="plan-table__yes">✓</span>
                    ) : (
                      <span className="plan-table__no">✕</span>
                    )}
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
