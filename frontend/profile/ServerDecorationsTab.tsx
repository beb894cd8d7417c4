import { useCallback, useEffect, useState } from 'react';
import { useServerStore } from '../servers/useServerStore';
import { toast } from '../shell/feedback/useToastStore';
import { useT } from '../shell/i18n/useT';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { Spinner } from '../shell/ui/Spinner';
import { shopService } from '../shop/shopService';
import type { CosmeticItem, ServerDecorations } from './cosmetics/types';
import { ServerBackgroundUpload } from './decorations/ServerBackgroundUpload';
import { ServerItemGrid } from './decorations/ServerItemGrid';
import './decorations/serverDecorations.css';

const NONE: ServerDecorations = { background: null, channelFrame: null };

/** The viewer's owned items and the server's equipped ones; a failed read counts as none. */
async function readDecorations(serverId: string) {
  const [inventory, worn] = await Promise.all([
    shopService.getInventory().catch(() => []),
    shopService.getServerDecorations(serverId).catch(() => NONE),
  ]);
  return { owned: inventory.flatMap((e) => (e.item ? [e.item] : [])), worn: worn ?? NONE };
}

/** A server's decorations, chosen by its owner from the items they own. */
export function ServerDecorationsTab({ serverId }: { serverId: string }) {
  const t = useT();
  const server = useServerStore((s) => s.servers.find((x) => x.id === serverId));
  const disabled = useSettingsStore((s) => s.disableDecorationAnimations);
  const setDisabled = useSettingsStore((s) => s.setDisableDecorationAnimations);
  const [owned, setOwned] = useState<CosmeticItem[]>([]);
  const [worn, setWorn] = useState<ServerDecorations>(NONE);
  const [loading, setLoading] = useState(true);
  const [busy, setBusy] = useState(false);

  const show = useCallback((next: { owned: CosmeticItem[]; worn: ServerDecorations }) => {
    setOwned(next.owned);
    setWorn(next.worn);
    setLoading(false);
  }, []);
  useEffect(() => {
    let live = true;
    void readDecorations(serverId).then((next) => live && show(next));
    return () => {
      live = false;
    };
  }, [serverId, show]);

  const choose = async (item: CosmeticItem, equippedId: string | null) => {
    setBusy(true);
    try {
      if (item.id === equippedId) await shopService.unequipServerItem(serverId, item.type);
      else await shopService.equipServerItem(serverId, item.type, item.id);
      show(await readDecorations(serverId));
      toast.success(t('common.success'));
    } catch {
      /* the shown choice stays as it was */
    } finally {
      setBusy(false);
    }
  };

  if (loading) return <Spinner size={24} />;
  const sections = [
    { title: t('decorations.background'), type: 'SERVER_BACKGROUND', equipped: worn.background },
    { title: t('decorations.channelFrame'), type: 'CHANNEL_FRAME', equipped: worn.channelFrame },
  ];
  return (
    <div className="server-decorations">
      <label className="server-decorations__switch">
        <input
          type="checkbox"
          role="switch"
          checked={disabled}
          onChange={(e) => setDisabled(e.target.checked)}
        />
        {t('settings.disableAnimations')}
      </label>
      {server && <ServerBackgroundUpload server={server} />}
      {sections.map(({ title, type, equipped }) => (
        <ServerItemGrid
          key={type}
          title={title}
          items={owned.filter((i) => i.type === type)}
          equippedId={equipped?.id ?? null}
          busy={busy}
          onChoose={(item) => void choose(item, equipped?.id ?? null)}
        />
      ))}
    </div>
  );
}
