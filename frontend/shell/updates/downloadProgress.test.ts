import { expect, test } from 'vitest';
import type { DownloadEvent } from '../host/host';
import { createProgressTracker } from './downloadProgress';

const started = (contentLength?: number | null): DownloadEvent => ({
  event: 'Started',
  data: contentLength === undefined ? {} : { contentLength },
});
const chunk = (chunkLength?: number | null): DownloadEvent => ({
  event: 'Progress',
  data: chunkLength === undefined ? {} : { chunkLength },
});
const finished: DownloadEvent = { event: 'Finished' };

test.each<[string, DownloadEvent[], (number | null)[]]>([
  [
    'with a length',
    [started(400), chunk(100), chunk(100), chunk(200), finished],
    [null, 25, 50, 100, 100],
  ],
  ['rounded', [started(3), chunk(1), chunk(1)], [null, 33, 67]],
  ['capped at 100', [started(100), chunk(150)], [null, 100]],
  ['without a length', [started(), chunk(100), chunk(100), finished], [null, null, null, 100]],
  ['a null length', [started(null), chunk(100), finished], [null, null, 100]],
  ['a zero length', [started(0), chunk(100), finished], [null, null, 100]],
  ['a chunk without its length', [started(100), chunk(), chunk(50)], [null, 0, 50]],
])('%s', (_name, events, expected) => {
  const track = createProgressTracker();
  expect(events.map(track)).toEqual(expected);
});
