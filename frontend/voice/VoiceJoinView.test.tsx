import { act, screen } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { useServerStore, type ServerMember } from '../servers/useServerStore';
import { fakeApi } from '../session/testAdapter';
import { renderAt } from '../test/render';
import { isChannelOnScreen } from './channelOnScreen';
import { VoiceChannelPane } from './join/VoiceChannelPane';
import { useVoiceStore } from './useVoiceStore';
import { VoiceJoinView } from './VoiceJoinView';

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => {
  server?.restore();
  useServerStore.getState().reset();
});

const mira = { userId: 'u-mira', user: { id: 'u-mira', username: 'mira', displayName: 'Mira' } };

test('the join view names who is in the room, and says it is empty only when nobody is', () => {
  server = fakeApi(() => 'network');
  useServerStore.setState({ members: [mira as unknown as ServerMember] });
  renderAt(<VoiceJoinView channelId="c-lobby" channelName="Lobby" connectionError={null} />);
  expect(screen.getByText('No one is here yet, be the first to join!')).toBeTruthy();

  act(() => useServerStore.getState().setVoiceChannelParticipants('c-lobby', ['u-mira']));
  expect(screen.getByText('Mira')).toBeTruthy();
  expect(screen.queryByText('No one is here yet, be the first to join!')).toBeNull();

  act(() => useServerStore.getState().setVoiceChannelParticipants('c-lobby', []));
  expect(screen.getByText('No one is here yet, be the first to join!')).toBeTruthy();
});

test('the channel counts as looked at while its join runs, so a failure is not told twice', () => {
  server = fakeApi(() => 'network');
  renderAt(<VoiceChannelPane channelId="c-lobby" channelName="Lobby" />);
  expect(isChannelOnScreen('c-lobby')).toBe(true);
  // The join view gives way to the spinner while the join runs: the user still looks at it.
  act(() => useVoiceStore.getState().setConnectingToChannelId('c-lobby'));
  expect(screen.getByRole('status').textContent).toContain('Connecting');
  expect(isChannelOnScreen('c-lobby')).toBe(true);
  act(() => useVoiceStore.getState().setConnectingToChannelId(null));
});
