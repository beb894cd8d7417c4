import { useLocation } from 'react-router-dom';
import { useActiveTheme } from '../profile/useActiveTheme';
import appLogo from '../shell/assets/icon.png';
import { useRailNavigation } from './railNavigation';
import { useServerStore } from './useServerStore';

/** The application logo (the theme family's mascot while a theme is on); it leads home. */
export function RailHomeButton() {
  const { pathname } = useLocation();
  const { goTo } = useRailNavigation();
  const activeServerId = useServerStore((s) => s.activeServerId);
  const theme = useActiveTheme();
  const mascot = theme?.silhouetteSvg ?? theme?.cornerSilhouette;
  const atHome = activeServerId === null && (pathname === '/' || pathname === '/friends');

  return (
    <div className="server-rail__slot">
      {atHome && <span className="server-rail__home-bar" aria-hidden="true" />}
      <button
        type="button"
        className="server-rail__home"
        aria-label="Brivan"
        aria-current={atHome ? 'page' : undefined}
        onClick={() => goTo('/')}
      >
        {mascot ? (
          <img className="server-rail__mascot" src={mascot} alt="" width={56} height={56} />
        ) : (
          <img src={appLogo} alt="" width={46} height={46} draggable={false} />
        )}
      </button>
    </div>
  );
}
