import clsx from 'clsx';
import { useEffect, useState } from 'react';
import { useT } from '../shell/i18n/useT';
import { LockIcon } from './chatIcons';
import { mediaAddress } from './safeUrl';
import { stickerService } from './stickerService';
import type { StickerPack } from './types';

const usable = (pack: StickerPack) => pack.owned || pack.isDefault;

function PackCover({ pack }: { pack: StickerPack }) {
  const [failed, setFailed] = useState(false);
  const src = mediaAddress(pack.coverUrl);
  if (!src || failed) return <span className="sticker-pack__letter">{pack.name.charAt(0)}</span>;
  return <img src={src} alt="" onError={() => setFailed(true)} />;
}

/** The sticker tab: the packs, buying a locked pack, and the stickers of the chosen pack. */
export function StickerPicker({
  channelId,
  onPick,
}: {
  /** Without a channel (direct messages) a chosen sticker is not sent. */
  channelId?: string;
  onPick: (stickerId: string) => void;
}) {
  const t = useT();
  const [packs, setPacks] = useState<StickerPack[] | null>(null);
  const [selected, setSelected] = useState<string | null>(null);
  const [buying, setBuying] = useState(false);

  useEffect(() => {
    let live = true;
    stickerService.getPacks().then(
      (list) => {
        if (!live) return;
        const all = Array.isArray(list) ? list : [];
        setPacks(all);
        setSelected((all.find((p) => p.owned) ?? all[0])?.id ?? null);
      },
      () => live && setPacks([]),
    );
    return () => {
      live = false;
    };
  }, []);

  if (packs === null) return <div className="sticker-picker" aria-busy="true" />;
  if (packs.length === 0) return <p className="picker-empty">{t('chat.noStickerPacks')}</p>;
  const pack = packs.find((p) => p.id === selected) ?? packs[0]!;

  const buy = () => {
    if (buying) return;
    setBuying(true);
    stickerService
      .purchasePack(pack.id)
      .then(
        (answer) => {
          if (answer?.success)
            setPacks(
              (list) => list && list.map((p) => (p.id === pack.id ? { ...p, owned: true } : p)),
            );
        },
        () => undefined,
      )
      .finally(() => setBuying(false));
  };

  return (
    <div className="sticker-picker">
      <div className="sticker-picker__packs" role="tablist">
        {packs.map((p) => (
          <button
            key={p.id}
            type="button"
            role="tab"
            aria-selected={p.id === pack.id}
            aria-label={p.name}
            title={p.name}
            className={clsx('sticker-pack', p.id === pack.id && 'sticker-pack--on')}
            onClick={() => setSelected(p.id)}
          >
            <PackCover pack={p} />
            {!usable(p) && <LockIcon size={10} className="sticker-pack__lock" />}
          </button>
        ))}
      </div>
      <div className="sticker-picker__about">
        <strong>{pack.name}</strong>
        <span>{pack.description}</span>
        {!usable(pack) && pack.velmPrice !== null && (
          <button
            type="button"
            className="sticker-picker__buy"
            aria-label={`${t('chat.buy')} ${pack.velmPrice} Velm`}
            disabled={buying}
            onClick={buy}
          >
            {pack.velmPrice} Velm
          </button>
        )}
      </div>
      {pack.stickers.length === 0 ? (
        <p className="picker-empty">{t('chat.noStickers')}</p>
      ) : (
        <div className="sticker-picker__grid">
          {pack.stickers.map((sticker) => {
            const src = mediaAddress(sticker.imageUrl);
            return (
              <button
                key={sticker.id}
                type="button"
                className="sticker-picker__sticker"
                title={sticker.name}
                aria-label={sticker.name}
                disabled={!usable(pack)}
                onClick={() => {
                  if (usable(pack) && channelId) onPick(sticker.id);
                }}
              >
                {src && <img src={src} alt={sticker.name} loading="lazy" />}
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
