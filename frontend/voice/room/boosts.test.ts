import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { FakeAudioContext, FakeMediaStream, installFakeAudio } from '../test/fakeAudio';
import { PlaybackBoosts } from './boosts';

type Sinkable = HTMLAudioElement & { sinkId: string; setSinkId: (id: string) => Promise<void> };

function playing(): Sinkable {
  const element = document.createElement('audio') as Sinkable;
  element.srcObject = new FakeMediaStream([{ kind: 'audio' }]) as unknown as MediaStream;
  return element;
}

let host: HTMLDivElement;
const outputs = () => [...host.querySelectorAll('audio')] as Sinkable[];

beforeEach(() => {
  installFakeAudio();
  FakeAudioContext.created.length = 0;
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockResolvedValue();
  Object.defineProperty(HTMLMediaElement.prototype, 'setSinkId', {
    configurable: true,
    value(this: Sinkable, id: string) {
      this.sinkId = id;
      return Promise.resolve();
    },
  });
  host = document.createElement('div');
  document.body.appendChild(host);
});
afterEach(() => {
  vi.unstubAllGlobals();
  host.remove();
});

test('above 100 %: heard once, through the gain, on the chosen device', () => {
  const boosts = new PlaybackBoosts(host);
  boosts.setOutputDevice('speaker-2');
  const element = playing();
  boosts.apply('u-a', element, 1.5);

  // The element keeps the track attached and playing, but silent.
  expect(element.muted).toBe(true);
  const [ctx] = FakeAudioContext.created;
  expect(ctx!.gains[0]!.gain.value).toBe(1.5);
  expect(outputs()).toHaveLength(1);
  expect(outputs()[0]!.sinkId).toBe('speaker-2');

  // A new level only moves the gain; another device moves the boost's own element.
  boosts.apply('u-a', element, 1.8);
  boosts.setOutputDevice('speaker-3');
  expect(FakeAudioContext.created).toHaveLength(1);
  expect(ctx!.gains[0]!.gain.value).toBe(1.8);
  expect(outputs()[0]!.sinkId).toBe('speaker-3');
});

test('back to 100 % or less: the boost closes and the element plays on its own', () => {
  const boosts = new PlaybackBoosts(host);
  const element = playing();
  boosts.apply('u-a', element, 2);
  boosts.close('u-a');
  expect(element.muted).toBe(false);
  expect(FakeAudioContext.created[0]!.state).toBe('closed');
  expect(outputs()).toHaveLength(0);
});

test('a replaced element gets a new boost; boosts of those who left close', () => {
  const boosts = new PlaybackBoosts(host);
  const first = playing();
  boosts.apply('u-a', first, 1.5);
  const second = playing();
  boosts.apply('u-a', second, 1.5);
  boosts.apply('u-b:ssa', playing(), 1.2);
  expect(first.muted).toBe(false);
  expect(second.muted).toBe(true);
  expect(FakeAudioContext.created.map((c) => c.state)).toEqual(['closed', 'running', 'running']);

  boosts.closeOthers(new Set(['u-b:ssa']));
  expect(boosts.keys()).toEqual(['u-b:ssa']);
  boosts.closeAll();
  expect(outputs()).toHaveLength(0);
});
