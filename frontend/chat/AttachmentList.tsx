import { lazy, Suspense, useState } from 'react';
import { downloadFile } from '../shell/downloads/downloadFile';
import { fileIcon, shownAttachments, type ShownAttachment } from './attachmentKinds';
import type { Attachment } from './types';
import { DownloadButton } from './DownloadButton';
import { formatFileSize } from './format';
import './chat.css';

const ImageLightbox = lazy(() =>
  import('./ImageLightbox').then((m) => ({ default: m.ImageLightbox })),
);

const GRID_TILES = 4;

function ImageGroup({ images }: { images: ShownAttachment[] }) {
  const [open, setOpen] = useState<number | null>(null);
  const single = images.length === 1;
  const tiles = single ? images : images.slice(0, GRID_TILES);
  const further = images.length - GRID_TILES;
  return (
    <>
      <div className={single ? 'attachment-images' : 'attachment-images attachment-images--grid'}>
        {tiles.map((image, i) => (
          <div key={`${image.src}-${i}`} className="attachment attachment--image">
            <button
              type="button"
              className="attachment__open"
              aria-label={image.attachment.name}
              onClick={() => setOpen(i)}
            >
              <img src={image.src} alt={image.attachment.name} loading="lazy" />
              {!single && i === GRID_TILES - 1 && further > 0 && (
                <span className="attachment__more">+{further}</span>
              )}
            </button>
            <DownloadButton src={image.src} name={image.attachment.name} />
          </div>
        ))}
      </div>
      {open !== null && (
        <Suspense fallback={null}>
          <ImageLightbox
            images={images.map((i) => ({ src: i.src, name: i.attachment.name }))}
            initialIndex={open}
            onClose={() => setOpen(null)}
          />
        </Suspense>
      )}
    </>
  );
}

function OtherAttachment({ item }: { item: ShownAttachment }) {
  const { attachment, src, kind } = item;
  if (kind === 'video') {
    return (
      <div className="attachment attachment--video">
        <video src={src} controls preload="metadata" aria-label={attachment.name} />
        <DownloadButton src={src} name={attachment.name} />
      </div>
    );
  }
  if (kind === 'audio') {
    return (
      <div className="attachment attachment--audio">
        <span className="attachment__name">{attachment.name}</span>
        <audio src={src} controls preload="metadata" aria-label={attachment.name} />
        <DownloadButton src={src} name={attachment.name} />
      </div>
    );
  }
  return (
    <a
      className="attachment attachment--file"
      href={src}
      onClick={(event) => {
        event.preventDefault();
        downloadFile(src, attachment.name).catch(() => undefined);
      }}
    >
      <span aria-hidden="true">{fileIcon(attachment.name)}</span>
      <span className="attachment__name">{attachment.name}</span>
      <span className="attachment__size">{formatFileSize(attachment.size)}</span>
    </a>
  );
}

/** A message's files: pictures grouped, then videos, audio and other files. */
export function AttachmentList({ attachments }: { attachments: readonly Attachment[] }) {
  const shown = shownAttachments(attachments);
  const images = shown.filter((a) => a.kind === 'image');
  const others = shown.filter((a) => a.kind !== 'image');
  if (shown.length === 0) return null;
  return (
    <div className="attachment-list">
      {images.length > 0 && <ImageGroup images={images} />}
      {others.map((item, i) => (
        <OtherAttachment key={`${item.src}-${i}`} item={item} />
      ))}
    </div>
  );
}
