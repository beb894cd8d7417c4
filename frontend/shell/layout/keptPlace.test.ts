import { afterEach, beforeEach, expect, test } from 'vitest';
import { useMessageStore } from '../../chat/useMessageStore';
import { nightOwls, testChannel } from '../../servers/serverFixtures';
import { useServerStore } from '../../servers/useServerStore';
import { resetUserStores } from '../../session/resetRegistry';
import { composeApp } from '../composition';
import { keepPlace, PLACE_KEY } from './keptPlace';

composeApp();

const servers = () => useServerStore.getState();
const stored = () => JSON.parse(sessionStorage.getItem(PLACE_KEY) ?? 'null') as unknown;
const place = (extra: object) =>
  sessionStorage.setItem(
    PLACE_KEY,
    JSON.stringify({
      serverId: null,
      channelId: null,
      expanded: false,
      dmChannelId: null,
      ...extra,
    }),
  );

let stop = () => {};
beforeEach(() => {
  sessionStorage.clear();
  servers().reset();
  useMessageStore.getState().reset();
});
afterEach(() => stop());

test("a reload comes back to the server's channel at once", () => {
  place({ serverId: 's1', channelId: 'c2', expanded: true });
  stop = keepPlace();
  expect([servers().activeServerId, servers().activeChannelId]).toEqual(['s1', 'c2']);
  expect(servers().expandedChatMode).toBe(true);
  // The lists that come later hold the place: it stands.
  servers().setServers([nightOwls]);
  servers().setChannels([testChannel('c1'), testChannel('c2')]);
  expect([servers().activeServerId, servers().activeChannelId]).toEqual(['s1', 'c2']);
  // From then on every change is kept, the user's own choice of the same server first of all.
  servers().setActiveServer('s1');
  expect(stored()).toEqual({ serverId: 's1', channelId: null, expanded: false, dmChannelId: null });
});

test('a reload comes back to the conversation', () => {
  place({ dmChannelId: 'd1' });
  stop = keepPlace();
  expect(useMessageStore.getState().activeDmChannelId).toBe('d1');
});

test('a channel that is gone leaves the server open, a server that is gone leaves home', () => {
  place({ serverId: 's1', channelId: 'gone' });
  stop = keepPlace();
  servers().setServers([nightOwls]);
  servers().setChannels([testChannel('c1')]);
  expect([servers().activeServerId, servers().activeChannelId]).toEqual(['s1', null]);
  stop();
  servers().reset();
  place({ serverId: 'left', channelId: 'c1' });
  stop = keepPlace();
  servers().setServers([nightOwls]);
  expect(servers().activeServerId).toBeNull();
});

test('a broken record is ignored', () => {
  sessionStorage.setItem(PLACE_KEY, '{"serverId": 5}');
  stop = keepPlace();
  expect(servers().activeServerId).toBeNull();
});

test('a sign-out forgets the place, so the next account starts at home', () => {
  stop = keepPlace();
  servers().setServers([nightOwls]);
  servers().setActiveServer('s1');
  expect(stored()).toMatchObject({ serverId: 's1' });
  stop();
  resetUserStores();
  expect(sessionStorage.getItem(PLACE_KEY)).toBeNull();
});
