import clsx from 'clsx';
import { useT } from '../../shell/i18n/useT';
import { Spinner } from '../../shell/ui/Spinner';
import type { CaptureSource } from './nativeCapture';

type Tab = CaptureSource['sourceType'];

/** How a source is told apart in the picker: its type, a colon and its id. */
export const keyOf = (s: CaptureSource) => `${s.sourceType}:${s.id}`;

export type Listing =
  { state: 'loading' } | { state: 'failed' } | { state: 'ready'; list: CaptureSource[] };

export interface SourceListProps {
  listing: Listing;
  tab: Tab;
  onTab: (tab: Tab) => void;
  selected: string | null;
  onSelect: (key: string) => void;
}

/** The host's screens and windows, by tab, as thumbnails to choose from. */
export function SourceList({ listing, tab, onTab, selected, onSelect }: SourceListProps) {
  const t = useT();
  if (listing.state === 'loading') {
    return (
      <div className="share-picker__status">
        <Spinner size={24} />
      </div>
    );
  }
  if (listing.state === 'failed') {
    return (
      <p className="share-picker__status" role="alert">
        Ekran kaynakları alınamadı
      </p>
    );
  }
  const count = (type: Tab) => listing.list.filter((s) => s.sourceType === type).length;
  const shown = listing.list.filter((s) => s.sourceType === tab);
  const tabs: [Tab, string][] = [
    ['screen', `${t('screenShare.screens', 'Ekranlar')} (${count('screen')})`],
    ['window', `${t('screenShare.windows', 'Pencereler')} (${count('window')})`],
  ];
  return (
    <>
      <div className="share-picker__tabs" role="tablist">
        {tabs.map(([type, label]) => (
          <button
            key={type}
            type="button"
            role="tab"
            aria-selected={tab === type}
            className={clsx('share-picker__tab', tab === type && 'is-selected')}
            onClick={() => onTab(type)}
          >
            {label}
          </button>
        ))}
      </div>
      {shown.length === 0 ? (
        <p className="share-picker__status">
          {tab === 'screen' ? 'Ekran bulunamadı' : 'Pencere bulunamadı'}
        </p>
      ) : (
        <div className="share-picker__grid">
          {shown.map((s) => (
            <button
              key={keyOf(s)}
              type="button"
              aria-pressed={selected === keyOf(s)}
              className={clsx('share-picker__source', selected === keyOf(s) && 'is-selected')}
              onClick={() => onSelect(keyOf(s))}
            >
              {s.thumbnail ? (
                <img src={s.thumbnail} alt="" className="share-picker__thumb" />
              ) : (
                <span className="share-picker__thumb share-picker__thumb--empty" aria-hidden />
              )}
              <span className="share-picker__name">{s.name}</span>
            </button>
          ))}
        </div>
      )}
    </>
  );
}
