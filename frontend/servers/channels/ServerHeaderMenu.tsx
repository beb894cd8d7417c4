import { useEffect, useRef, useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { useEscapeLayer } from '../../shell/ui/useEscapeLayer';

export interface ServerHeaderActions {
  onCreateChannel?: () => void;
  onCreateCategory?: () => void;
  onCreateBoard?: () => void;
  onEditLayout?: () => void;
  onServerSettings?: () => void;
}

/** The settings button of the header and its menu; each item shows only with its action. */
export function ServerHeaderMenu(actions: ServerHeaderActions) {
  const t = useT();
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const { onCreateChannel, onCreateCategory, onCreateBoard, onEditLayout, onServerSettings } =
    actions;
  const any = Object.values(actions).some(Boolean);

  useEscapeLayer(() => setOpen(false), open);
  useEffect(() => {
    if (!open) return;
    const onPointer = (e: MouseEvent) => {
      const target = e.target as Node;
      if (!button.current?.contains(target) && !menu.current?.contains(target)) setOpen(false);
    };
    document.addEventListener('mousedown', onPointer);
    return () => document.removeEventListener('mousedown', onPointer);
  }, [open]);

  if (!any) return null;
  const item = (label: string, run: (() => void) | undefined) =>
    run && (
      <button
        type="button"
        role="menuitem"
        className="context-menu__item"
        onClick={() => {
          setOpen(false);
          run();
        }}
      >
        {label}
      </button>
    );

  return (
    <div className="server-header__menu-anchor">
      <button
        ref={button}
        type="button"
        className="server-header__settings"
        title={t('common.settings')}
        aria-label={t('common.settings')}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen((value) => !value)}
      >
        ⚙
      </button>
      {open && (
        <div ref={menu} role="menu" className="context-menu server-header__menu">
          {item(t('serverMenu.createChannel'), onCreateChannel)}
          {item(t('category.create'), onCreateCategory)}
          {item(t('serverMenu.createBoard', 'Post Ekle'), onCreateBoard)}
          {item(t('serverMenu.editLayout', 'Ekranı Düzenle'), onEditLayout)}
          {onServerSettings && <div role="separator" className="context-menu__separator" />}
          {item(t('serverMenu.serverSettings', 'Sunucu Ayarları'), onServerSettings)}
        </div>
      )}
    </div>
  );
}
