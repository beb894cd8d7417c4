import type { ReactNode } from 'react';
import { ExternalLink } from '../shell/links/ExternalLink';
import { EmojiText } from './EmojiText';
import { inlinePieces, markupRuns } from './markdown';
import { Spoiler } from './Spoiler';
import './chat.css';

function renderInline(text: string, prefix: string): ReactNode[] {
  return inlinePieces(text).map((piece, i) => {
    const key = `${prefix}.${i}`;
    switch (piece.kind) {
      case 'link':
        return (
          <ExternalLink key={key} href={piece.url} className="md-link">
            {piece.text}
          </ExternalLink>
        );
      case 'everyone':
        return (
          <span key={key} className="mention mention--everyone">
            {piece.text}
          </span>
        );
      case 'mention':
        return (
          <span key={key} className="mention">
            {piece.text}
          </span>
        );
      default:
        return <EmojiText key={key} text={piece.text} />;
    }
  });
}

/**
 * A message's text as React elements, never as markup the engine parses: code blocks, inline
 * code, bold, italic, strike-through and spoilers, then links, mentions and emoji in the rest.
 */
export function renderMarkdown(text: string): ReactNode[] {
  return markupRuns(text).flatMap((run, i): ReactNode | ReactNode[] => {
    const key = String(i);
    switch (run.kind) {
      case 'codeBlock':
        return (
          <pre key={key} className="md-code-block">
            <code>{run.text}</code>
          </pre>
        );
      case 'code':
        return (
          <code key={key} className="md-code">
            {run.text}
          </code>
        );
      case 'bold':
        return <strong key={key}>{run.text}</strong>;
      case 'italic':
        return <em key={key}>{run.text}</em>;
      case 'strike':
        return <s key={key}>{run.text}</s>;
      case 'spoiler':
        return <Spoiler key={key} text={run.text} />;
      default:
        return renderInline(run.text, key);
    }
  });
}
