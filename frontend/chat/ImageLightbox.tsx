import { useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import { downloadFile } from '../shell/downloads/downloadFile';
import { useT } from '../shell/i18n/useT';
import { CloseIcon } from '../shell/ui/icons';
import { ChevronLeftIcon, ChevronRightIcon, DownloadIcon } from './chatIcons';
import { useEscapeLayer } from '../shell/ui/useEscapeLayer';

export interface LightboxImage {
  src: string;
  name: string;
}

export interface ImageLightboxProps {
  images: readonly LightboxImage[];
  initialIndex: number;
  onClose: () => void;
}

/** One picture over a dark backdrop; with several, the arrows walk them and wrap around. */
export function ImageLightbox({ images, initialIndex, onClose }: ImageLightboxProps) {
  const t = useT();
  const [index, setIndex] = useState(initialIndex);
  const count = images.length;
  const step = (by: number) => setIndex((i) => (i + by + count) % count);

  useEscapeLayer(onClose);
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (count > 1 && event.key === 'ArrowLeft') setIndex((i) => (i - 1 + count) % count);
      else if (count > 1 && event.key === 'ArrowRight') setIndex((i) => (i + 1) % count);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [count, onClose]);

  const image = images[index];
  if (!image) return null;
  return createPortal(
    <div
      className="lightbox"
      role="dialog"
      aria-modal="true"
      aria-label={image.name}
      onClick={(event) => event.target === event.currentTarget && onClose()}
    >
      <img className="lightbox__image" src={image.src} alt={image.name} />
      <div className="lightbox__bar">
        {count > 1 && (
          <span>
            {index + 1} / {count}
          </span>
        )}
        <a
          className="lightbox__button"
          href={image.src}
          download={image.name}
          aria-label={t('chat.download')}
          onClick={(event) => {
            event.preventDefault();
            downloadFile(image.src, image.name).catch(() => undefined);
          }}
        >
          <DownloadIcon size={18} />
        </a>
        <button
          type="button"
          className="lightbox__button"
          aria-label={t('common.close')}
          onClick={onClose}
        >
          <CloseIcon size={18} />
        </button>
      </div>
      {count > 1 && (
        <>
          <button
            type="button"
            className="lightbox__nav lightbox__nav--prev"
            aria-label={t('chat.previous')}
            onClick={() => step(-1)}
          >
            <ChevronLeftIcon size={28} />
          </button>
          <button
            type="button"
            className="lightbox__nav lightbox__nav--next"
            aria-label={t('chat.next')}
            onClick={() => step(1)}
          >
            <ChevronRightIcon size={28} />
          </button>
        </>
      )}
    </div>,
    document.body,
  );
}
