import { useCallback, useEffect, useState } from 'react';

/** A count of seconds that falls by one every second while above zero. */
export function useCooldown() {
  const [seconds, setSeconds] = useState(0);
  const running = seconds > 0;
  useEffect(() => {
    if (!running) return;
    const timer = setInterval(() => setSeconds((s) => Math.max(0, s - 1)), 1000);
    return () => clearInterval(timer);
  }, [running]);
  const start = useCallback((from: number) => setSeconds(from), []);
  return { seconds, start };
}
