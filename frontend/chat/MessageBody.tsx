import type { CSSProperties } from 'react';
import { webAddress } from '../shell/links/webAddress';
import { extractInviteCode, removeInviteLink } from '../servers/inviteLinks';
import { InviteCard } from '../servers/InviteCard';
import { AttachmentList } from './AttachmentList';
import { isGifAddress } from './gifAddress';
import { LinkPreview } from './LinkPreview';
import { firstWebAddress } from './markdown';
import { GifImage, StickerImage } from './MessageMedia';
import { stickerOf } from './stickerContent';
import { renderMarkdown } from './renderMarkdown';
import type { Message } from './types';

export interface MessageBodyProps {
  message: Message;
  /** The author's chat bubble; empty when none is equipped. */
  bubbleStyle?: CSSProperties;
}

const hasStyle = (style: CSSProperties | undefined): style is CSSProperties =>
  !!style && Object.keys(style).length > 0;

/** A message's content: a sticker, a GIF, or the text with its invite card or link preview. */
export function MessageBody({ message, bubbleStyle }: MessageBodyProps) {
  const content = message.content ?? '';
  if (message.type === 'STICKER') {
    const sticker = stickerOf(content);
    if (sticker) return <StickerImage imageUrl={sticker.imageUrl} name={sticker.name} />;
  }
  if ((message.type === 'GIF' || isGifAddress(content)) && webAddress(content.trim())) {
    return <GifImage address={content} />;
  }
  const code = extractInviteCode(content);
  const text = code ? removeInviteLink(content) : content;
  const attachments = message.attachments ?? [];
  return (
    <>
      {text !== '' && (
        <div
          className={hasStyle(bubbleStyle) ? 'message-text message-text--bubble' : 'message-text'}
          style={hasStyle(bubbleStyle) ? bubbleStyle : undefined}
        >
          {renderMarkdown(text)}
        </div>
      )}
      {code ? <InviteCard code={code} /> : firstWebAddress(text) && <LinkPreview content={text} />}
      {attachments.length > 0 && <AttachmentList attachments={attachments} />}
    </>
  );
}
