import { screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { preloadChannelChat } from '../../chat/lazyChatParts';
import { useMessageStore } from '../../chat/useMessageStore';
import { useServerStore } from '../../servers/useServerStore';
import { renderAt } from '../../test/render';
import { ContentRouter } from './ContentRouter';

vi.mock('../../chat/lazyChatParts', () => ({
  ChannelChatView: () => <h2>ChannelChatView</h2>,
  preloadChannelChat: vi.fn(),
}));
vi.mock('../../servers/ServerDashboard', () => ({
  ServerDashboard: () => <h2>ServerDashboard</h2>,
}));
vi.mock('../../social/DmList', () => ({ DmList: () => null }));
vi.mock('../../social/lazySocialParts', () => ({
  DmConversation: () => null,
  HomeDashboard: () => <h2>HomeDashboard</h2>,
}));

beforeEach(() => {
  vi.mocked(preloadChannelChat).mockClear();
  useMessageStore.setState({ activeDmChannelId: null });
});
afterEach(() => useServerStore.getState().reset());

describe("the channel view's code", () => {
  test('is not asked for at home', () => {
    useServerStore.setState({ activeServerId: null });
    renderAt(<ContentRouter />);
    expect(screen.getByRole('heading', { name: 'HomeDashboard' })).toBeTruthy();
    expect(preloadChannelChat).not.toHaveBeenCalled();
  });

  test("starts loading once a server's view shows", () => {
    useServerStore.setState({ activeServerId: 's1', activeChannelId: null });
    renderAt(<ContentRouter />);
    expect(screen.getByRole('heading', { name: 'ServerDashboard' })).toBeTruthy();
    expect(preloadChannelChat).toHaveBeenCalled();
  });
});
