import { useCallback, useEffect, useState } from 'react';

/** A count of seconds that falls by one every second while above zero. */
export function useCooldown() {
  const [seconds, setSeconds] = useState(0);
  // Each start counts whole seconds from that moment, not from the ticks of an earlier start.
  const [started, setStarted] = useState(0);
  const running = seconds > 0;
  useEffect(() => {
    if (!running) return;
    const timer = setInterval(() => setSeconds((s) => Math.max(0, s - 1)), 1000);
    return () => clearInterval(timer);
  }, [running, started]);
  const start = useCallback((from: number) => {
    setSeconds(from);
    setStarted((n) => n + 1);
  }, []);
  return { seconds, start };
}
