import { expect, test } from 'vitest';
import { useChatInputStore } from '../chat/useChatInputStore';
import { useMessageStore } from '../chat/useMessageStore';
import { useNotificationStore } from '../realtime/useNotificationStore';
import { useServerStore } from '../servers/useServerStore';
import { useSettingsStore } from '../shell/preferences/useSettingsStore';
import { useSubscriptionStore } from '../shop/useSubscriptionStore';
import { useVoiceStore } from '../voice/useVoiceStore';
import { useAuthStore } from './useAuthStore';
import { composeApp } from '../shell/composition';

composeApp();

const account = {
  id: 'u-a',
  email: 'a@brivan.test',
  username: 'a',
  displayName: 'A',
  avatarUrl: null,
};

// What one account leaves behind in each store that holds a user's data.
function fillEveryStore() {
  useServerStore.setState({
    servers: [{ id: 's-a', name: 'A only' } as never],
    activeServerId: 's-a',
    activeChannelId: 'c-a',
    channels: [{ id: 'c-a', serverId: 's-a', name: 'secret', type: 'TEXT', position: 0 }],
  });
  useMessageStore.setState({
    dmChannels: [{ id: 'd-a', members: [{ userId: 'u-a' }] }],
    activeDmChannelId: 'd-a',
    slowModeCooldown: 4,
  });
  useChatInputStore.setState({
    chatProps: { onSend: () => {}, onUploadFile: () => Promise.reject(new Error('x')) },
    replyTo: { id: 'm', content: 'secret', username: 'a' },
    lastMessagePreview: { username: 'a', content: 'secret', channelName: 'x', timestamp: 1 },
  });
  useVoiceStore.setState({
    isConnected: true,
    activeVoiceChannelId: 'v-a',
    activeVoiceChannelName: 'A room',
    activeVoiceServerId: 's-a',
  });
  useSubscriptionStore.setState({ plan: 'ORBELS_PRO' });
  useNotificationStore
    .getState()
    .addNotification({ type: 'dm', title: 'Mira', body: 'secret', dmChannelId: 'd-a' });
  useSettingsStore
    .getState()
    .setRecentVoiceChannel({ channelId: 'v-a', channelName: 'A room', serverId: 's-a' });
}

test('a sign-out empties every store that holds the account’s data', () => {
  useAuthStore.getState().login('t', 'r', account);
  fillEveryStore();
  useAuthStore.getState().logout();

  expect(useServerStore.getState()).toMatchObject({
    servers: [],
    activeServerId: null,
    activeChannelId: null,
    channels: [],
  });
  expect(useMessageStore.getState()).toMatchObject({
    dmChannels: [],
    activeDmChannelId: null,
    slowModeCooldown: 0,
  });
  expect(useChatInputStore.getState()).toMatchObject({
    chatProps: null,
    replyTo: null,
    lastMessagePreview: null,
  });
  expect(useVoiceStore.getState()).toMatchObject({
    isConnected: false,
    activeVoiceChannelId: null,
    activeVoiceChannelName: null,
    activeVoiceServerId: null,
  });
  expect(useSubscriptionStore.getState().plan).toBe('FREE');
  expect(useNotificationStore.getState()).toMatchObject({ notifications: [], unreadCount: 0 });
  expect(useSettingsStore.getState().recentVoiceChannel).toBeNull();
  expect(JSON.parse(localStorage.getItem('brivan_settings') ?? '{}')).toMatchObject({
    recentVoiceChannel: null,
  });
});

test('the account’s theme leaves with it; the device’s language, text size and palette stay', () => {
  useAuthStore.getState().login('t', 'r', account);
  const settings = useSettingsStore.getState();
  settings.setLanguage('de');
  settings.setFontSize('large');
  settings.setColorPalette('ocean');
  settings.applyThemeFromConfig('seed-theme-crimson-crescent', { accent: '#e30a17' });
  expect(document.documentElement.style.getPropertyValue('--accent-primary')).toBe('#e30a17');
  useAuthStore.getState().logout();

  expect(useSettingsStore.getState()).toMatchObject({
    activeThemeId: null,
    activeThemeConfig: null,
    language: 'de',
    fontSize: 'large',
    colorPalette: 'ocean',
  });
  expect(document.documentElement.style.getPropertyValue('--accent-primary')).toBe('');
  expect(JSON.parse(localStorage.getItem('brivan_settings') ?? '{}')).toMatchObject({
    activeThemeId: null,
    language: 'de',
    fontSize: 'large',
  });
});
