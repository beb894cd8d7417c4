/** The live tab without a game in progress. */
export function NoLiveGame() {
  return (
    <div className="stats-empty">
      <span className="stats-empty__icon" aria-hidden="true">
        🎮
      </span>
      <p className="stats-empty__title">Aktif maçın yok</p>
      <p className="stats-empty__text">Bir maça girdiğinde burada canlı bilgiler göreceksin</p>
    </div>
  );
}
