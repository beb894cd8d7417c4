import { useState } from 'react';
import { useT } from '../../shell/i18n/useT';
import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { Button } from '../../shell/ui/Button';
import type { ServerEmoji } from '../emojiService';
import { useEscapeLayer } from '../../shell/ui/useEscapeLayer';

export interface EmojiGridProps {
  emojis: ServerEmoji[];
  onDelete: (emoji: ServerEmoji) => void;
}

/** The emoji, eight a row; each deletion is confirmed in an overlay. */
export function EmojiGrid({ emojis, onDelete }: EmojiGridProps) {
  const t = useT();
  const [asking, setAsking] = useState<ServerEmoji | null>(null);

  // Escape closes the question alone, the layer above the settings screen.
  useEscapeLayer(() => setAsking(null), asking !== null);

  if (emojis.length === 0) return <p className="settings-empty">{t('picker.noResults')}</p>;
  return (
    <>
      <ul className="settings-emoji-grid">
        {emojis.map((emoji) => (
          <li key={emoji.id} className="settings-emoji-grid__item">
            <img src={resolveCdnUrl(emoji.imageUrl)} alt={emoji.name} />
            <span className="settings-emoji-grid__name">{emoji.name}</span>
            <button
              type="button"
              className="settings-emoji-grid__delete"
              title={t('serverSettings.deleteEmoji')}
              aria-label={`${t('serverSettings.deleteEmoji')} ${emoji.name}`}
              onClick={() => setAsking(emoji)}
            >
              ×
            </button>
          </li>
        ))}
      </ul>
      {asking && (
        <div
          className="settings-overlay"
          role="alertdialog"
          aria-label={t('serverSettings.deleteEmoji')}
        >
          <div className="settings-overlay__card">
            <h4>{t('serverSettings.deleteEmoji')}</h4>
            <p>{t('common.confirm')}?</p>
            <div className="settings-overlay__actions">
              <Button variant="ghost" onClick={() => setAsking(null)}>
                {t('common.cancel')}
              </Button>
              <Button
                variant="danger"
                onClick={() => {
                  onDelete(asking);
                  setAsking(null);
                }}
              >
                {t('common.delete')}
              </Button>
            </div>
          </div>
        </div>
      )}
    </>
  );
}
