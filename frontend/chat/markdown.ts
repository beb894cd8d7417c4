import { webAddress } from '../shell/links/webAddress';

/** A run of a message's text: a markup run, or plain text for the inline pass. */
export type MarkupRun =
  | { kind: 'codeBlock' | 'code' | 'bold' | 'italic' | 'strike' | 'spoiler'; text: string }
  | { kind: 'text'; text: string };

/** A piece of plain text: a link, an "@all"/"@everyone", another at-sign word, or text. */
export type InlinePiece =
  | { kind: 'link'; url: string; text: string }
  | { kind: 'everyone'; text: string }
  | { kind: 'mention'; text: string }
  | { kind: 'text'; text: string };

// Fenced block, inline code, bold, a bold run holding italic runs, italic, strike-through,
// spoiler: tried in this order.
const MARKUP =
  /(```[\s\S]*?```|`[^`]+`|\*\*[^*]+\*\*|\*\*[^*]+(?:\*[^*]+\*[^*]+)+\*\*|\*[^*]+\*|~~[^~]+~~|\|\|[^|]+\|\|)/;
const ITALIC = /(\*[^*]+\*)/;
const INLINE = /(https?:\/\/[^\s<]+|@(?:all|everyone)\b|@\w+)/i;

/**
 * A bold run that holds italic runs does not nest: it breaks apart into italic runs around plain
 * text, each outer pair of asterisks giving one asterisk to an italic run, and the other vanishes
 * ("**a *b* c**" is "a " in italics, "b", and " c" in italics).
 */
function brokenBold(run: string): MarkupRun[] {
  return `*${run.slice(2, -2)}*`
    .split(ITALIC)
    .map((part, i): MarkupRun =>
      i % 2 === 1 ? { kind: 'italic', text: part.slice(1, -1) } : { kind: 'text', text: part },
    );
}

function classify(run: string): MarkupRun[] {
  if (run.length >= 6 && run.startsWith('```') && run.endsWith('```'))
    return [{ kind: 'codeBlock', text: run.slice(3, -3).trim() }];
  if (run.startsWith('`')) return [{ kind: 'code', text: run.slice(1, -1) }];
  if (run.startsWith('**'))
    return run.slice(2, -2).includes('*')
      ? brokenBold(run)
      : [{ kind: 'bold', text: run.slice(2, -2) }];
  if (run.startsWith('~~')) return [{ kind: 'strike', text: run.slice(2, -2) }];
  if (run.startsWith('||')) return [{ kind: 'spoiler', text: run.slice(2, -2) }];
  return [{ kind: 'italic', text: run.slice(1, -1) }];
}

/**
 * Splits a text into markup runs and the text between them. Markup does not nest: the inner
 * text of a run is shown as it is.
 */
export function markupRuns(text: string): MarkupRun[] {
  // With one capturing group, the matches stand at the odd places of the split.
  return text
    .split(MARKUP)
    .flatMap((part, i): MarkupRun[] =>
      i % 2 === 1 ? classify(part) : [{ kind: 'text', text: part }],
    )
    .filter((run) => run.text !== '' || run.kind === 'codeBlock');
}

/** Splits plain text into links, "@all"/"@everyone" highlights, mentions and text. */
export function inlinePieces(text: string): InlinePiece[] {
  return text
    .split(INLINE)
    .filter((part) => part !== '')
    .map((part): InlinePiece => {
      if (/^https?:\/\//i.test(part)) {
        const url = webAddress(part);
        return url ? { kind: 'link', url, text: part } : { kind: 'text', text: part };
      }
      if (/^@(all|everyone)$/i.test(part)) return { kind: 'everyone', text: part };
      if (/^@\w+$/.test(part)) return { kind: 'mention', text: part };
      return { kind: 'text', text: part };
    });
}

/** The first web address in a text (the scheme, then anything but white space and "<"). */
export function firstWebAddress(text: string): string | undefined {
  const match = /https?:\/\/[^\s<]+/i.exec(text);
  return match ? webAddress(match[0]) : undefined;
}
