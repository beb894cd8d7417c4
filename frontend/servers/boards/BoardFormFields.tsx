import { useEffect, useMemo } from 'react';
import { useT } from '../../shell/i18n/useT';
import { mediaAddress } from '../../chat/safeUrl';
import { MAX_IMAGES, MAX_ITEMS, MAX_OPTIONS, withPicked, type EditorFields } from './editorContent';
import { STICKY_COLORS } from './types';

export interface BoardFormFieldsProps {
  fields: EditorFields;
  onChange: (fields: EditorFields) => void;
  /** Options that may not be removed (a poll that already has votes). */
  lockedOptions: number;
}

/** Previews of picked files, freed when the list changes. */
function usePreviews(files: readonly File[]): string[] {
  const urls = useMemo(() => files.map((f) => URL.createObjectURL(f)), [files]);
  useEffect(() => () => urls.forEach((u) => URL.revokeObjectURL(u)), [urls]);
  return urls;
}

/** The editor's fields for the post's kind. */
export function BoardFormFields({ fields, onChange, lockedOptions }: BoardFormFieldsProps) {
  const t = useT();
  const set = (partial: Partial<EditorFields>) => onChange({ ...fields, ...partial });
  const previews = usePreviews(fields.files);
  const { type } = fields;
  const images = fields.keptImages.length + fields.files.length;

  return (
    <>
      <label className="field">
        <span className="field__label">{t('board.title', 'Başlık')}</span>
        <input
          className="field__control"
          maxLength={200}
          value={fields.title}
          placeholder={t('board.titlePlaceholder', 'Post başlığı...')}
          onChange={(e) => set({ title: e.target.value })}
        />
      </label>
      {(type === 'TEXT' || type === 'STICKY') && (
        <label className="field">
          <span className="field__label">{t('board.content', 'İçerik')}</span>
          <textarea
            className="field__control"
            rows={4}
            maxLength={5000}
            value={fields.text}
            placeholder={t('board.contentPlaceholder', 'İçerik yazın...')}
            onChange={(e) => set({ text: e.target.value })}
          />
        </label>
      )}
      {type === 'STICKY' && (
        <fieldset className="field board-editor__group board-editor__colors">
          <legend className="field__label">{t('board.color', 'Renk')}</legend>
          {STICKY_COLORS.map((colour) => (
            <button
              key={colour}
              type="button"
              aria-label={colour}
              aria-pressed={fields.color === colour}
              style={{ background: colour }}
              onClick={() => set({ color: colour })}
            />
          ))}
        </fieldset>
      )}
      {type === 'POLL' && (
        <fieldset className="field board-editor__group">
          <legend className="field__label">{t('board.pollOptions', 'Seçenekler')}</legend>
          {fields.options.map((option, i) => (
            <div key={i} className="board-editor__row">
              <input
                className="field__control"
                value={option}
                placeholder={`Seçenek ${i + 1}`}
                onChange={(e) =>
                  set({ options: fields.options.map((o, j) => (j === i ? e.target.value : o)) })
                }
              />
              {fields.options.length > 2 && i >= lockedOptions && (
                <button
                  type="button"
                  className="board-editor__remove"
                  aria-label={`× ${i + 1}`}
                  onClick={() => set({ options: fields.options.filter((_, j) => j !== i) })}
                >
                  ×
                </button>
              )}
            </div>
          ))}
          {fields.options.length < MAX_OPTIONS && (
            <button
              type="button"
              className="board-editor__add"
              onClick={() => set({ options: [...fields.options, ''] })}
            >
              + Seçenek ekle
            </button>
          )}
        </fieldset>
      )}
      {type === 'CHECKLIST' && (
        <fieldset className="field board-editor__group">
          <legend className="field__label">{t('board.checkItems', 'Maddeler')}</legend>
          {fields.items.map((item, i) => (
            <div key={i} className="board-editor__row">
              <input
                className="field__control"
                value={item.text}
                placeholder={`Madde ${i + 1}`}
                onChange={(e) =>
                  set({
                    items: fields.items.map((it, j) =>
                      j === i ? { ...it, text: e.target.value } : it,
                    ),
                  })
                }
              />
              {fields.items.length > 1 && (
                <button
                  type="button"
                  className="board-editor__remove"
                  aria-label={`× ${i + 1}`}
                  onClick={() => set({ items: fields.items.filter((_, j) => j !== i) })}
                >
                  ×
                </button>
              )}
            </div>
          ))}
          {fields.items.length < MAX_ITEMS && (
            <button
              type="button"
              className="board-editor__add"
              onClick={() => set({ items: [...fields.items, { text: '', checked: false }] })}
            >
              + Madde ekle
            </button>
          )}
        </fieldset>
      )}
      {type === 'IMAGE' && (
        <fieldset className="field board-editor__group">
          <legend className="field__label">{t('board.images', 'Fotoğraflar')}</legend>
          <div className="board-editor__images">
            {fields.keptImages.map((url, i) => (
              <div key={`kept-${url}-${i}`} className="board-editor__image">
                <img src={mediaAddress(url)} alt="" />
                <button
                  type="button"
                  className="board-editor__remove"
                  aria-label={`× ${i + 1}`}
                  onClick={() => set({ keptImages: fields.keptImages.filter((_, j) => j !== i) })}
                >
                  ×
                </button>
              </div>
            ))}
            {previews.map((url, i) => (
              <div key={url} className="board-editor__image">
                <img src={url} alt="" />
                <button
                  type="button"
                  className="board-editor__remove"
                  aria-label={`× ${fields.keptImages.length + i + 1}`}
                  onClick={() => set({ files: fields.files.filter((_, j) => j !== i) })}
                >
                  ×
                </button>
              </div>
            ))}
          </div>
          {images < MAX_IMAGES && (
            <label className="btn btn--secondary btn--sm">
              {`${t('board.addImages', 'Fotoğraf Ekle')} (${images}/${MAX_IMAGES})`}
              <input
                type="file"
                accept="image/*"
                multiple
                hidden
                onChange={(e) => {
                  const picked = [...(e.target.files ?? [])];
                  e.target.value = '';
                  set({ files: withPicked(fields, picked) });
                }}
              />
            </label>
          )}
        </fieldset>
      )}
      {type === 'LINK' && (
        <label className="field">
          <span className="field__label">URL</span>
          <input
            className="field__control"
            value={fields.text}
            placeholder="https://..."
            onChange={(e) => set({ text: e.target.value })}
          />
        </label>
      )}
    </>
  );
}
