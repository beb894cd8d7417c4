import type { DownloadEvent } from '../host/host';

/**
 * Turns the download events into a percentage: "Started" sets the expected total (0 when it is
 * unknown), each "Progress" adds its chunk and, only with a known total, sets the rounded share
 * (at most 100); "Finished" sets 100. Answers the new percentage, or null when it stays.
 */
export function createProgressTracker(): (event: DownloadEvent) => number | null {
  let total = 0;
  let received = 0;
  return (event) => {
    switch (event.event) {
      case 'Started':
        total = event.data.contentLength ?? 0;
        return null;
      case 'Progress':
        received += event.data.chunkLength ?? 0;
        return total > 0 ? Math.min(100, Math.round((received / total) * 100)) : null;
      case 'Finished':
        return 100;
    }
  };
}
