import clsx from 'clsx';
import { useState } from 'react';
import { api } from '../session/api';
import { Tooltip } from '../shell/ui/Tooltip';
import { SignalIcon } from './voiceIcons';

/** The colour band of a round trip: none, under 50 ms, under 100 ms, slower. */
export function pingBand(ms: number | null): 'none' | 'good' | 'fair' | 'slow' {
  if (ms === null) return 'none';
  if (ms < 50) return 'good';
  if (ms < 100) return 'fair';
  return 'slow';
}

/** Times one round trip to the API on each click; the click also shows or hides the number. */
export function PingMeter() {
  const [ms, setMs] = useState<number | null>(null);
  const [measured, setMeasured] = useState(false);
  const [shown, setShown] = useState(false);

  const measure = async () => {
    setShown((s) => !s);
    const started = performance.now();
    try {
      await api.get('/health');
      setMs(Math.round(performance.now() - started));
    } catch {
      setMs(null);
    }
    setMeasured(true);
  };

  return (
    <Tooltip content={measured ? `${ms ?? '--'}ms` : 'Tıkla ve ölç'}>
      <button
        type="button"
        className={clsx('ping-meter', `ping-meter--${pingBand(ms)}`)}
        aria-label="ping"
        onClick={() => void measure()}
      >
        <SignalIcon size={14} />
        {shown && <span className="ping-meter__value">{ms === null ? '--' : ms}</span>}
      </button>
    </Tooltip>
  );
}
