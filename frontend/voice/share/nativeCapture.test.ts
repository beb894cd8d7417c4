import { describe, expect, test } from 'vitest';
import { createFrameHandler } from './nativeCapture';

/** A decoder whose decodes finish only when the test lets them; frame n is a one-byte JPEG n. */
function slowDecoder() {
  const pending: { n: number; finish: () => void; fail: () => void }[] = [];
  const decode = async (blob: Blob) => {
    const n = new Uint8Array(await blob.arrayBuffer())[0] ?? -1;
    return new Promise<ImageBitmap>((resolve, reject) => {
      pending.push({
        n,
        finish: () => resolve({ n, close: () => {} } as unknown as ImageBitmap),
        fail: () => reject(new Error('not a JPEG')),
      });
    });
  };
  return { decode, pending };
}

const frame = (n: number) => new Uint8Array([n]).buffer;
const settle = () => new Promise((r) => setTimeout(r, 0));

describe('the frame handler', () => {
  test('a burst against a slow decoder draws the first and the newest, never an older after a newer', async () => {
    const { decode, pending } = slowDecoder();
    const drawn: number[] = [];
    const frames = createFrameHandler((b) => drawn.push((b as unknown as { n: number }).n), decode);
    for (let n = 1; n <= 20; n += 1) frames.onMessage(frame(n));
    await settle();
    expect(pending.map((p) => p.n)).toEqual([1]);
    pending.shift()!.finish();
    await settle();
    await settle();
    expect(pending.map((p) => p.n)).toEqual([20]);
    pending.shift()!.finish();
    await settle();
    expect(drawn).toEqual([1, 20]);
  });

  test('an undecodable frame is skipped and the last good picture stays', async () => {
    const { decode, pending } = slowDecoder();
    const drawn: number[] = [];
    const frames = createFrameHandler((b) => drawn.push((b as unknown as { n: number }).n), decode);
    frames.onMessage(frame(1));
    await settle();
    pending.shift()!.finish();
    await settle();
    frames.onMessage(frame(2));
    await settle();
    pending.shift()!.fail();
    await settle();
    frames.onMessage('not bytes');
    frames.onMessage(frame(3));
    await settle();
    pending.shift()!.finish();
    await settle();
    expect(drawn).toEqual([1, 3]);
  });

  test('nothing is drawn once stopped', async () => {
    const { decode, pending } = slowDecoder();
    const drawn: number[] = [];
    const frames = createFrameHandler((b) => drawn.push((b as unknown as { n: number }).n), decode);
    frames.onMessage(frame(1));
    frames.onMessage(frame(2));
    await settle();
    frames.stop();
    pending.shift()!.finish();
    await settle();
    expect(drawn).toEqual([]);
    expect(pending).toEqual([]);
  });
});
