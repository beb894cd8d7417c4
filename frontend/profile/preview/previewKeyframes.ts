import { useLayoutEffect } from 'react';

const STYLE_ID = 'shop-preview-keyframes';

const RULES = `
@keyframes shop-gradient-shift {
  0%, 100% { background-position: 0% 50%; }
  50% { background-position: 100% 50%; }
}
@keyframes shop-typing-dot {
  0%, 100% { opacity: 0.3; transform: translateY(0); }
  50% { opacity: 1; transform: translateY(-2px); }
}
@keyframes shop-bubble-in {
  from { opacity: 0; transform: translateY(6px) scale(0.96); }
  to { opacity: 1; transform: none; }
}
@keyframes shop-parallax {
  from { background-position: 0% 50%; }
  to { background-position: 100% 50%; }
}
@keyframes shop-text-gradient {
  from { background-position: 0% 50%; }
  to { background-position: 250% 50%; }
}`;

/** Adds the previews' keyframe rules to the document head, once. */
export function addPreviewKeyframes(doc: Document = document): void {
  if (doc.getElementById(STYLE_ID)) return;
  const style = doc.createElement('style');
  style.id = STYLE_ID;
  style.textContent = RULES;
  doc.head.append(style);
}

/** For the previews that animate with these rules: they exist before the first paint. */
export function usePreviewKeyframes(): void {
  useLayoutEffect(() => addPreviewKeyframes(), []);
}
