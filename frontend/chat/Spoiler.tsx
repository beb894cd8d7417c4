import { useState } from 'react';
import './chat.css';

/** Text hidden until clicked; each click shows or hides it again. */
export function Spoiler({ text }: { text: string }) {
  const [shown, setShown] = useState(false);
  return (
    <span
      role="button"
      tabIndex={0}
      aria-pressed={shown}
      className={shown ? 'md-spoiler md-spoiler--shown' : 'md-spoiler'}
      onClick={() => setShown((s) => !s)}
      onKeyDown={(e) => {
        if (e.key === 'Enter' || e.key === ' ') {
          e.preventDefault();
          setShown((s) => !s);
        }
      }}
    >
      {text}
    </span>
  );
}
