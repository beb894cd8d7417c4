import clsx from 'clsx';
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { createPortal } from 'react-dom';
import { useT } from '../shell/i18n/useT';
import { EmojiPicker } from './EmojiPicker';
import { GifPicker } from './GifPicker';
import { PICKER_HEIGHT, PICKER_WIDTH, placePicker } from './pickerPlacement';
import { StickerPicker } from './StickerPicker';
import './picker.css';
import { useEscapeLayer } from '../shell/ui/useEscapeLayer';

export type PickerTab = 'gif' | 'sticker' | 'emoji';

export interface PickerPanelProps {
  anchor: RefObject<HTMLElement | null>;
  /** The composer's text box: pressing it leaves the panel open. */
  textBox: RefObject<HTMLElement | null>;
  defaultTab: PickerTab;
  channelId?: string;
  /** The server whose own emoji the emoji tab offers. */
  serverId?: string;
  onClose: () => void;
  onEmoji: (emoji: string) => void;
  onGif: (url: string) => void;
  onSticker: (stickerId: string) => void;
}

/** The GIF, sticker and emoji panel above the composer's emoji button. */
export function PickerPanel({
  anchor,
  textBox,
  defaultTab,
  channelId,
  serverId,
  onClose,
  onEmoji,
  onGif,
  onSticker,
}: PickerPanelProps) {
  const t = useT();
  const [tab, setTab] = useState<PickerTab>(defaultTab);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const panel = useRef<HTMLDivElement>(null);
  useEscapeLayer(onClose);

  useLayoutEffect(() => {
    const update = () => {
      const rect = anchor.current?.getBoundingClientRect();
      if (rect)
        setPlace(placePicker(rect, { width: window.innerWidth, height: window.innerHeight }));
    };
    update();
    window.addEventListener('resize', update);
    return () => window.removeEventListener('resize', update);
  }, [anchor]);

  useEffect(() => {
    const inside = (target: EventTarget | null, ref: RefObject<HTMLElement | null>) =>
      target instanceof Node && !!ref.current?.contains(target);
    const onPress = (event: MouseEvent) => {
      if ([panel, anchor, textBox].some((ref) => inside(event.target, ref))) return;
      onClose();
    };
    document.addEventListener('mousedown', onPress, true);
    return () => {
      document.removeEventListener('mousedown', onPress, true);
    };
  }, [anchor, textBox, onClose]);

  const tabs: Array<[PickerTab, string]> = [
    ['gif', 'GIF'],
    ['sticker', t('chat.stickers')],
    ['emoji', t('chat.emoji')],
  ];
  return createPortal(
    <div
      ref={panel}
      className="picker-panel"
      role="dialog"
      aria-label={t('chat.openPicker')}
      style={{
        width: PICKER_WIDTH,
        height: PICKER_HEIGHT,
        left: place?.left ?? 0,
        top: place?.top ?? 0,
        visibility: place ? undefined : 'hidden',
      }}
    >
      <div className="picker-panel__tabs" role="tablist">
        {tabs.map(([id, label]) => (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={tab === id}
            className={clsx('picker-panel__tab', tab === id && 'picker-panel__tab--on')}
            onClick={() => setTab(id)}
          >
            {label}
          </button>
        ))}
      </div>
      <div className="picker-panel__body" role="tabpanel">
        {tab === 'gif' && <GifPicker onPick={onGif} />}
        {tab === 'sticker' && <StickerPicker channelId={channelId} onPick={onSticker} />}
        {tab === 'emoji' && <EmojiPicker onPick={onEmoji} serverId={serverId} />}
      </div>
    </div>,
    document.body,
  );
}
