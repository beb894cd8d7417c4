import { act, fireEvent, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { useChatInputStore, type ChatProps } from '../../chat/useChatInputStore';
import { usePendingFileStore } from '../../chat/usePendingFiles';
import { useMessageStore } from '../../chat/useMessageStore';
import { useNotificationStore } from '../../realtime/useNotificationStore';
import type { Channel } from '../../servers/types';
import { useServerStore } from '../../servers/useServerStore';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { renderAt } from '../../test/render';
import { useSettingsStore } from '../preferences/useSettingsStore';
import { seedPreferences } from '../preferences/preferences';
import { MainLayout } from './MainLayout';
import { clampPanelWidth, readPanelWidth } from './panelWidth';
import { badgeText } from './NotificationBell';
import { useConnectivityStore } from './useConnectivityStore';

// The room itself needs a media server; the layout's part is where it goes and what it is told.
vi.mock('../../voice/VoiceRoom', () => ({
  VoiceRoom: ({ isViewingVoiceChannel }: { isViewingVoiceChannel: boolean }) => (
    <section className="voice-room-slot" data-viewing={isViewingVoiceChannel}>
      {isViewingVoiceChannel && <h2>VoiceRoom</h2>}
    </section>
  ),
}));

const placeholder = (name: string) => screen.queryByRole('heading', { name });
// The home screen has texts of its own; the strip's are looked for in the bottom bar.
const bottomBar = () => within(document.querySelector<HTMLElement>('.bottom-bar')!);
const chatProps: ChatProps = {
  onSend: () => {},
  onUploadFile: () => Promise.reject(new Error('no uploads')),
};

beforeEach(() => {
  useServerStore.setState({
    activeServerId: null,
    activeChannelId: null,
    channels: [],
    expandedChatMode: false,
  });
  useMessageStore.setState({ activeDmChannelId: null, dmChannels: [], slowModeCooldown: 0 });
  useVoiceStore.setState({
    isConnected: false,
    activeVoiceChannelId: null,
    activeVoiceServerId: null,
    isScreenSharing: false,
    screenSharerName: null,
  });
  useChatInputStore.setState({ chatProps: null, replyTo: null, lastMessagePreview: null });
  usePendingFileStore.getState().reset();
  useNotificationStore.setState({ notifications: [], unreadCount: 0, isOpen: false });
  useSettingsStore.setState(seedPreferences({}));
  useConnectivityStore.setState({ isOnline: true });
});

describe('panel width', () => {
  test.each([
    ['500', 280],
    ['100', 200],
    ['250', 250],
    [null, 240],
    ['', 240],
    ['wide', 240],
  ])('a stored %j opens at %i', (stored, expected) => {
    if (stored !== null) localStorage.setItem('brivan_member_panel_width', stored);
    expect(readPanelWidth()).toBe(expected);
  });

  test('dragging the handle left widens the panel, clamped, and stores each step', () => {
    renderAt(<MainLayout />, '/');
    const handle = screen.getByRole('separator', { name: 'Resize panel' });
    fireEvent.mouseDown(handle, { clientX: 1000 });
    expect(document.body.style.cursor).toBe('col-resize');
    fireEvent.mouseMove(window, { clientX: 980 });
    expect(localStorage.getItem('brivan_member_panel_width')).toBe('260');
    fireEvent.mouseMove(window, { clientX: 900 });
    expect(localStorage.getItem('brivan_member_panel_width')).toBe('280');
    fireEvent.mouseUp(window);
    expect(document.body.style.cursor).toBe('');
    expect(clampPanelWidth(0)).toBe(200);
  });
});

describe('right panel', () => {
  test.each([
    ['/', 'ActiveNowPanel'],
    ['/lfg', 'ActiveNowPanel'],
    ['/profile', null],
    ['/orbels', null],
    ['/shop', null],
    ['/legal/terms', null],
  ])('on %s the panel is %s', (path, panel) => {
    renderAt(<MainLayout />, path);
    expect(document.querySelector('.right-panel')?.getAttribute('data-panel') ?? null).toBe(
      panel && 'active-now',
    );
  });

  test.each([
    [
      2,
      'DmProfilePanel',
      () => document.querySelector('[data-panel="dm-profile"] .dm-profile-panel'),
    ],
    [3, 'the Active Now panel', () => screen.queryByRole('region', { name: 'Active Now' })],
  ])('a DM with %i members shows %s', (size, _panel, find) => {
    useMessageStore.setState({
      activeDmChannelId: 'dm1',
      dmChannels: [
        { id: 'dm1', members: Array.from({ length: size }, (_, i) => ({ userId: `u${i}` })) },
      ],
    });
    renderAt(<MainLayout />, '/');
    expect(find()).toBeTruthy();
  });

  test('a server shows its member list unless the store hides it', async () => {
    useServerStore.setState({ activeServerId: 's1', showMemberList: true });
    const view = renderAt(<MainLayout />, '/channels');
    // The list loads the first time it shows.
    await import('../../servers/MemberList');
    expect(await screen.findByRole('heading', { name: 'Members' })).toBeTruthy();
    view.unmount();
    useServerStore.setState({ showMemberList: false });
    renderAt(<MainLayout />, '/channels');
    expect(document.querySelector('.right-panel')).toBeNull();
  });
});

describe('voice room', () => {
  const channels: Channel[] = [
    { id: 'v1', serverId: 's1', name: 'Lobby', type: 'VOICE', position: 0 },
    { id: 't1', serverId: 's1', name: 'general', type: 'TEXT', position: 0 },
  ];

  test('viewing the connected voice channel replaces the content column with the room', () => {
    useVoiceStore.setState({
      isConnected: true,
      activeVoiceChannelId: 'v1',
      activeVoiceServerId: 's1',
    });
    useServerStore.setState({ activeServerId: 's1', activeChannelId: 'v1', channels });
    renderAt(<MainLayout />, '/channels');
    expect(placeholder('VoiceRoom')).toBeTruthy();
    expect(document.querySelector('.main-layout__routes')).toBeNull();
  });

  test('another channel of the server shows with the room still connected above', () => {
    useVoiceStore.setState({
      isConnected: true,
      activeVoiceChannelId: 'v1',
      activeVoiceServerId: 's1',
    });
    useServerStore.setState({ activeServerId: 's1', activeChannelId: 't1', channels });
    renderAt(<MainLayout />, '/channels');
    expect(document.querySelector('.voice-room-slot')?.getAttribute('data-viewing')).toBe('false');
    expect(placeholder('ServerDashboard')).toBeTruthy();
  });

  test('on /shop the room keeps playing without taking over', () => {
    useVoiceStore.setState({
      isConnected: true,
      activeVoiceChannelId: 'v1',
      activeVoiceServerId: 's1',
    });
    useServerStore.setState({ activeServerId: 's1', activeChannelId: 'v1', channels });
    renderAt(<MainLayout />, '/shop');
    expect(document.querySelector('.voice-room-slot')?.getAttribute('data-viewing')).toBe('false');
    expect(document.querySelector('.right-panel')).toBeNull();
  });

  // A party invite from the bell leads to team finding, a DM notice to its conversation: both
  // show although the voice channel stays the open one.
  test.each(['/lfg', '/dm'])('on %s the page shows, not the voice view', (path) => {
    useVoiceStore.setState({
      isConnected: true,
      activeVoiceChannelId: 'v1',
      activeVoiceServerId: 's1',
    });
    useServerStore.setState({ activeServerId: 's1', activeChannelId: 'v1', channels });
    renderAt(<MainLayout />, path);
    expect(document.querySelector('.voice-room-slot')?.getAttribute('data-viewing')).toBe('false');
    expect(document.querySelector('.main-layout__routes')).not.toBeNull();
  });
});

describe('title bar and banner', () => {
  test.each([
    [0, null],
    [7, '7'],
    [99, '99'],
    [150, '99+'],
  ])('%i unread shows %j', (count, badge) => {
    useNotificationStore.setState({ unreadCount: count });
    renderAt(<MainLayout />, '/');
    expect(document.querySelector('.bell__badge')?.textContent ?? null).toBe(badge);
    expect(badgeText(100)).toBe('99+');
  });

  test('losing the network shows the offline banner; regaining it hides it', async () => {
    renderAt(<MainLayout />, '/');
    expect(screen.queryByRole('alert')).toBeNull();
    act(() => {
      window.dispatchEvent(new Event('offline'));
    });
    expect(screen.getByRole('alert').textContent).toContain('No connection. Check your internet.');
    act(() => {
      window.dispatchEvent(new Event('online'));
    });
    await vi.waitFor(() => expect(screen.queryByRole('alert')).toBeNull());
  });

  test('choosing a DM notification opens that conversation at home', () => {
    useServerStore.setState({ activeServerId: 's1' });
    useNotificationStore
      .getState()
      .addNotification({ type: 'dm', title: 'Ada', body: 'hi', dmChannelId: 'dm9' });
    const { router } = renderAt(<MainLayout />, '/shop');
    fireEvent.click(screen.getByRole('button', { name: 'Notifications' }));
    fireEvent.click(screen.getByRole('button', { name: /Ada/ }));
    expect(router.state.location.pathname).toBe('/');
    expect(useServerStore.getState().activeServerId).toBeNull();
    expect(useMessageStore.getState().activeDmChannelId).toBe('dm9');
    expect(useNotificationStore.getState()).toMatchObject({ unreadCount: 0, isOpen: false });
  });
});

describe('bottom bar', () => {
  test('a registered composer replaces the activity strip, and unregistering brings it back', async () => {
    renderAt(<MainLayout />, '/');
    expect(bottomBar().getByText('Henüz aktivite yok')).toBeTruthy();
    act(() =>
      useChatInputStore
        .getState()
        .setChatProps({ ...chatProps, placeholder: 'general', channelId: 'c-general' }),
    );
    const box = await screen.findByRole('textbox', { name: '# general' }, { timeout: 15_000 });
    expect(box.getAttribute('placeholder')).toBe('# general');
    // A direct conversation's title is no channel name: it follows "@ ".
    act(() => useChatInputStore.getState().setChatProps({ ...chatProps, placeholder: 'ADA, BO' }));
    expect(screen.getByRole('textbox', { name: '@ ADA, BO' })).toBeTruthy();
    expect(bottomBar().queryByText('Henüz aktivite yok')).toBeNull();
    act(() => useChatInputStore.getState().setChatProps(null));
    expect(bottomBar().getByText('Henüz aktivite yok')).toBeTruthy();
  });

  test('each channel and conversation keeps its own draft; Enter sends only where it was typed', async () => {
    const sent: string[] = [];
    const target = (name: string, extra: Partial<ChatProps>): ChatProps => ({
      ...chatProps,
      placeholder: name,
      onSend: (text) => void sent.push(`${name}: ${text}`),
      ...extra,
    });
    const general = target('general', { channelId: 'c-general', draftKey: 'channel:c-general' });
    const clips = target('clips', { channelId: 'c-clips', draftKey: 'channel:c-clips' });
    const ada = target('ADA', { draftKey: 'dm:d-ada' });
    renderAt(<MainLayout />, '/');
    act(() => useChatInputStore.getState().setChatProps(general));
    const first = await screen.findByRole('textbox', { name: '# general' }, { timeout: 15_000 });
    fireEvent.change(first, { target: { value: 'half a thought' } });
    const attach = () =>
      document.querySelector<HTMLInputElement>('.bottom-bar input[type="file"]')!;
    const pendingNames = () =>
      [...document.querySelectorAll('.bottom-bar .pending-file')].map((n) => n.textContent);
    fireEvent.change(attach(), {
      target: { files: [new File(['notes'], 'plan.txt', { type: 'text/plain' })] },
    });
    expect(pendingNames()).toHaveLength(1);

    act(() => useChatInputStore.getState().setChatProps(clips));
    const second = screen.getByRole<HTMLTextAreaElement>('textbox', { name: '# clips' });
    expect(second.value).toBe('');
    expect(pendingNames()).toEqual([]);
    fireEvent.keyDown(second, { key: 'Enter' });
    fireEvent.change(second, { target: { value: 'gg' } });
    fireEvent.keyDown(second, { key: 'Enter' });
    await act(async () => {});
    expect(sent).toEqual(['clips: gg']);

    act(() => useChatInputStore.getState().setChatProps(ada));
    expect(screen.getByRole<HTMLTextAreaElement>('textbox', { name: '@ ADA' }).value).toBe('');

    act(() => useChatInputStore.getState().setChatProps(general));
    const back = screen.getByRole<HTMLTextAreaElement>('textbox', { name: '# general' });
    expect(back.value).toBe('half a thought');
    expect(pendingNames()).toEqual([expect.stringContaining('plan.txt')]);
    fireEvent.keyDown(back, { key: 'Enter' });
    await act(async () => {});
    expect(sent).toEqual(['clips: gg', 'general: half a thought']);
    expect(back.value).toBe('');
    expect(useChatInputStore.getState().drafts).toEqual({});
  });

  test('slow mode disables the composer and counts down to 0', async () => {
    // The composer's module loads first: the fake clock would hold the lazy load up.
    await import('../../chat/MessageComposer');
    vi.useFakeTimers();
    try {
      useMessageStore.setState({ slowModeCooldown: 2 });
      useChatInputStore.setState({ chatProps });
      renderAt(<MainLayout />, '/');
      await act(async () => {});
      expect(screen.getByText('Wait 2 seconds')).toBeTruthy();
      expect(
        screen.getByRole<HTMLTextAreaElement>('textbox', { name: 'Type a message...' }).disabled,
      ).toBe(true);
      act(() => {
        vi.advanceTimersByTime(1000);
      });
      expect(screen.getByText('Wait 1 seconds')).toBeTruthy();
      act(() => {
        vi.advanceTimersByTime(1000);
      });
      expect(useMessageStore.getState().slowModeCooldown).toBe(0);
      expect(
        screen.getByRole<HTMLTextAreaElement>('textbox', { name: 'Type a message...' }).disabled,
      ).toBe(false);
    } finally {
      vi.useRealTimers();
    }
  });

  test('a message preview leaves the strip once it is 30 s old, with nothing else changing', () => {
    vi.useFakeTimers();
    try {
      useChatInputStore.setState({
        lastMessagePreview: {
          username: 'Ada',
          content: 'gg',
          channelName: 'general',
          timestamp: Date.now() - 20_000,
        },
      });
      renderAt(<MainLayout />, '/');
      expect(screen.getByText('#general')).toBeTruthy();
      act(() => {
        vi.advanceTimersByTime(10_001);
      });
      expect(screen.queryByText('#general')).toBeNull();
      expect(bottomBar().getByText('Henüz aktivite yok')).toBeTruthy();
    } finally {
      vi.useRealTimers();
    }
  });

  test('favourite servers show in the order of the server list, after the recent voice channel', () => {
    useServerStore.setState({
      servers: [
        { id: 'a', name: 'Alpha' },
        { id: 'b', name: 'Beta' },
      ],
    } as never);
    useSettingsStore.setState({
      favoriteServerIds: ['b', 'a', 'gone'],
      recentVoiceChannel: { channelId: 'v1', channelName: 'Lobby', serverId: 'a' },
    });
    renderAt(<MainLayout />, '/');
    const chips = [...document.querySelectorAll('.chip')].map((c) => c.textContent);
    expect(chips).toEqual(['🔊Lobby', 'AAlpha', 'BBeta']);
  });

  test('while in the recent voice channel the island shows it, and no chip repeats it', () => {
    useServerStore.setState({ servers: [{ id: 'a', name: 'Alpha' }] } as never);
    useSettingsStore.setState({
      favoriteServerIds: ['a'],
      recentVoiceChannel: { channelId: 'v1', channelName: 'Lobby', serverId: 'a' },
    });
    useVoiceStore.setState({ isConnected: true, activeVoiceChannelId: 'v1' });
    renderAt(<MainLayout />, '/');
    const chips = () => [...document.querySelectorAll('.chip')].map((c) => c.textContent);
    expect(chips()).toEqual(['AAlpha']);
    act(() => useVoiceStore.getState().disconnect());
    expect(chips()).toEqual(['🔊Lobby', 'AAlpha']);
  });

  test('a favourite chip opens its server and clears its unread count', () => {
    useServerStore.setState({
      servers: [{ id: 'a', name: 'Alpha', ownerId: 'u', memberCount: 1, createdAt: '' }],
      serverUnreadCounts: { a: 3 },
    });
    useSettingsStore.setState({ favoriteServerIds: ['a'] });
    useMessageStore.setState({ activeDmChannelId: 'dm1' });
    renderAt(<MainLayout />, '/');
    fireEvent.click(document.querySelector('.activity-strip .chip')!);
    expect(useServerStore.getState()).toMatchObject({
      activeServerId: 'a',
      serverUnreadCounts: {},
    });
    expect(useMessageStore.getState().activeDmChannelId).toBeNull();
  });

  test('the user panel names a user without a record "User", online', () => {
    renderAt(<MainLayout />, '/');
    expect(document.querySelector('.user-panel__name')?.textContent).toBe('User');
    expect(document.querySelector('.user-panel__status')?.textContent).toBe('Online');
  });
});
