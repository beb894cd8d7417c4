import { DASHBOARD_CARDS, type CardId } from './dashboardLayout';

/** The hidden cards in default order, each offered back with "+ " and its title. */
export function HiddenCards({
  visible,
  onShow,
}: {
  visible: readonly CardId[];
  onShow: (id: CardId) => void;
}) {
  const hidden = DASHBOARD_CARDS.filter((card) => !visible.includes(card.id));
  if (hidden.length === 0) return null;
  return (
    <div className="home-hidden">
      <span>Gizli kartlar:</span>
      {hidden.map((card) => (
        <button key={card.id} type="button" onClick={() => onShow(card.id)}>
          + {card.title}
        </button>
      ))}
    </div>
  );
}
