import { PLAN_LIMITS, PLAN_NAMES } from '../../../shop/plans';

const PAID = ['ORBELS', 'ORBELS_PRO', 'ORBELS_ULTRA'] as const;

export function ShopCard({ balance }: { balance: number }) {
  return (
    <div>
      <ul className="home-prices">
        {PAID.map((plan) => (
          <li key={plan}>
            <span>{PLAN_NAMES[plan]}</span>
            <span>{(PLAN_LIMITS[plan].priceKurus / 100).toFixed(2)}₺</span>
          </li>
        ))}
      </ul>
      <div className="home-card__big">{balance.toLocaleString()} Velm</div>
    </div>
  );
}
