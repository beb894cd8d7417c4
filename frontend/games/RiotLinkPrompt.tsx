import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { Button } from '../shell/ui/Button';

const TILES = [
  { icon: '📊', title: 'Rank & İstatistik', text: 'Rank, KDA, win rate otomatik' },
  { icon: '🎮', title: 'Maç Geçmişi', text: 'Son maçlarınızı görüntüleyin' },
  { icon: '👥', title: 'Takım Ara', text: 'Rankınıza göre eşleştirin' },
  { icon: '🔴', title: 'Canlı Maç', text: 'Oyundayken bilgi gösterin' },
];

/** Asks for a Riot account; the button opens the settings at their connections section. */
export function RiotLinkPrompt({ gameName }: { gameName: string }) {
  const openSettings = useSettingsStore((s) => s.setShowSettingsModal);
  return (
    <section className="lfg-link-prompt">
      <h2>{gameName} için Riot Hesabını Bağla</h2>
      <p>{gameName} özelliklerine erişebilmek için Riot Games hesabınızı bağlamanız gerekiyor.</p>
      <ul className="lfg-link-prompt__tiles">
        {TILES.map((tile) => (
          <li key={tile.title}>
            <span aria-hidden="true">{tile.icon}</span>
            <strong>{tile.title}</strong>
            <span>{tile.text}</span>
          </li>
        ))}
      </ul>
      <Button onClick={() => openSettings(true, 'connections')}>Riot Hesabını Bağla</Button>
    </section>
  );
}
