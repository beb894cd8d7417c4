import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { useT } from '../shell/i18n/useT';
import { webAddress } from '../shell/links/webAddress';
import { gifService } from './gifService';
import { PickerSearch } from './PickerSearch';
import type { GifResult } from './types';

export const GIF_SEARCH_DELAY_MS = 300;
const PAGE = 20;
const PLACEHOLDER_HEIGHTS = [100, 130, 160];

interface Feed {
  query: string;
  results: GifResult[];
  next?: string;
  loading: boolean;
  /** The last page came back empty, or the provider said there is no next page. */
  done: boolean;
}

const fetchPage = (query: string, pos?: string) =>
  query === '' ? gifService.getTrending(PAGE, pos) : gifService.search(query, PAGE, pos);

function GifTile({ gif, onPick }: { gif: GifResult; onPick: (url: string) => void }) {
  const preview = webAddress(gif.previewUrl);
  const url = webAddress(gif.url);
  if (!preview || !url) return null;
  const ratio = gif.width > 0 && gif.height > 0 ? gif.width / gif.height : 1;
  return (
    <button
      type="button"
      className="gif-tile"
      title={gif.title}
      aria-label={gif.title}
      style={{ aspectRatio: String(ratio) }}
      onClick={() => onPick(url)}
    >
      <img src={preview} alt={gif.title} loading="lazy" referrerPolicy="no-referrer" />
    </button>
  );
}

const freshFeed = (query: string): Feed => ({ query, results: [], loading: true, done: false });

/** The GIF tab: trending or searched GIFs, more pages as the grid is scrolled. */
export function GifPicker({ onPick }: { onPick: (url: string) => void }) {
  const t = useT();
  const [typed, setTyped] = useState('');
  const [query, setQuery] = useState('');
  const [stored, setFeed] = useState<Feed>(() => freshFeed(''));
  // A new query starts from an empty, loading grid; the old query's answers are dropped.
  const feed = stored.query === query ? stored : freshFeed(query);
  const marker = useRef<HTMLDivElement>(null);
  const feedRef = useRef(feed);
  useLayoutEffect(() => {
    feedRef.current = feed;
  });

  // The search text counts 300 ms after the last keystroke.
  useEffect(() => {
    const timer = setTimeout(() => setQuery(typed.trim()), GIF_SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [typed]);

  const latestQuery = useRef(query);
  const load = useCallback((forQuery: string, pos?: string) => {
    latestQuery.current = forQuery;
    fetchPage(forQuery, pos).then(
      (page) => {
        if (forQuery !== latestQuery.current) return;
        const results = Array.isArray(page?.results) ? page.results : [];
        setFeed((f) => ({
          query: forQuery,
          results: pos && f.query === forQuery ? [...f.results, ...results] : results,
          next: page?.next,
          loading: false,
          done: !page?.next || results.length === 0,
        }));
      },
      () => {
        if (forQuery === latestQuery.current)
          setFeed((f) => ({
            ...(f.query === forQuery ? f : freshFeed(forQuery)),
            loading: false,
            done: true,
          }));
      },
    );
  }, []);

  useEffect(() => load(query), [query, load]);

  useEffect(() => {
    const node = marker.current;
    if (!node) return;
    const observer = new IntersectionObserver(
      (entries) => {
        const f = feedRef.current;
        if (!entries.some((e) => e.isIntersecting) || f.loading || f.done || !f.next) return;
        setFeed({ ...f, loading: true });
        load(f.query, f.next);
      },
      { threshold: 0.1 },
    );
    observer.observe(node);
    return () => observer.disconnect();
  }, [load]);

  return (
    <div className="gif-picker">
      <PickerSearch value={typed} label={t('chat.searchGif')} onChange={setTyped} />
      <div className="gif-picker__scroll">
        <div className="gif-picker__grid">
          {feed.results.map((gif) => (
            <GifTile key={gif.id} gif={gif} onPick={onPick} />
          ))}
          {feed.loading &&
            Array.from({ length: 8 }, (_, i) => (
              <span
                key={`wait-${i}`}
                className="gif-tile gif-tile--waiting"
                style={{ height: PLACEHOLDER_HEIGHTS[i % 3] }}
              />
            ))}
        </div>
        {!feed.loading && feed.results.length === 0 && (
          <p className="picker-empty">
            {feed.query !== '' ? t('chat.noGifsFound') : t('chat.gifError')}
          </p>
        )}
        <div ref={marker} className="gif-picker__marker" />
        <p className="gif-picker__credit">Powered by GIPHY</p>
      </div>
    </div>
  );
}
