import clsx from 'clsx';
import { useEffect, useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { runShopAction } from '../../shop/page/runShopAction';
import { takeOffTheme, wearTheme } from '../../shop/wornTheme';
import { SettingsSection } from '../controls/SettingsSection';
import { DEFAULT_SWATCHES } from './palettes';
import { loadOwnedThemes, type OwnedTheme } from './ownedThemes';
import { Swatches } from './Swatches';

const FALLBACK = {
  bgPrimary: '#0a0a0f',
  bgSecondary: '#13131a',
  bgTertiary: '#1c1c27',
  accent: '#6c5ce7',
};

function themeSwatches(theme: OwnedTheme): string[] {
  const c = theme.colors ?? {};
  return [
    c.bgPrimary ?? FALLBACK.bgPrimary,
    c.bgSecondary ?? FALLBACK.bgSecondary,
    c.bgTertiary ?? FALLBACK.bgTertiary,
    c.accent ?? FALLBACK.accent,
  ];
}

/**
 * The themes the user owns, read once. Choosing one wears it on the account (as the shop's
 * Equip does) and puts its colours over the palette; the default takes it off.
 */
export function ShopThemes({ onLeave }: { onLeave: (path: string) => void }) {
  const t = useT();
  const activeThemeId = useSettingsStore((s) => s.activeThemeId);
  const [themes, setThemes] = useState<OwnedTheme[]>([]);
  const [busy, setBusy] = useState(false);

  const choose = async (call: () => Promise<void>) => {
    if (busy) return;
    setBusy(true);
    await runShopAction(call);
    setBusy(false);
  };

  useEffect(() => {
    let live = true;
    loadOwnedThemes()
      .then((list) => live && setThemes(list))
      .catch(() => {
        /* unreadable: shown as owning none */
      });
    return () => {
      live = false;
    };
  }, []);

  const link = (
    <button type="button" className="settings-link" onClick={() => onLeave('/shop')}>
      {t('settings.getMoreThemes')}
    </button>
  );

  if (themes.length === 0) {
    return (
      <div className="settings-dashed">
        <span className="settings-section__title">{t('settings.shopThemes')}</span>
        {link}
      </div>
    );
  }

  return (
    <SettingsSection
      title={
        <span className="settings-row">
          {t('settings.shopThemes')}
          {link}
        </span>
      }
    >
      <div className="settings-grid">
        <button
          type="button"
          aria-pressed={activeThemeId === null}
          className={clsx('settings-tile', activeThemeId === null && 'settings-tile--on')}
          disabled={busy}
          onClick={() => activeThemeId !== null && void choose(takeOffTheme)}
        >
          <Swatches colors={DEFAULT_SWATCHES} />
          <span>{t('settings.paletteDefault')}</span>
        </button>
        {themes.map((theme) => (
          <button
            key={theme.id}
            type="button"
            aria-pressed={activeThemeId === theme.id}
            className={clsx('settings-tile', activeThemeId === theme.id && 'settings-tile--on')}
            disabled={busy}
            onClick={() =>
              theme.colors &&
              activeThemeId !== theme.id &&
              void choose(() => wearTheme(theme.id, theme.colors))
            }
          >
            <Swatches colors={themeSwatches(theme)} />
            <span>{theme.name}</span>
          </button>
        ))}
      </div>
    </SettingsSection>
  );
}
