import { act, screen } from '@testing-library/react';
import { beforeEach, expect, test } from 'vitest';
import { useMessageStore } from '../../chat/useMessageStore';
import { renderAt } from '../../test/render';
import { useVoiceStore } from '../../voice/useVoiceStore';
import { testChannel } from '../serverFixtures';
import { useServerStore } from '../useServerStore';
import { usePreviewFailures } from './previewFailures';
import { TextChannelCard } from './TextChannelCard';
import { VoiceChannelCard } from './VoiceChannelCard';

beforeEach(() => {
  useServerStore.getState().reset();
  useMessageStore.getState().reset();
  useVoiceStore.getState().disconnect();
  usePreviewFailures.getState().reset();
});

test('a text card without messages or topic invites the first message', () => {
  renderAt(
    <TextChannelCard
      channel={testChannel('general')}
      selected={false}
      unread={0}
      onExpand={() => {}}
    />,
  );
  screen.getByText('No messages yet. Start the conversation!');
});

test('a text card whose messages could not be read says so, not that there are none', () => {
  usePreviewFailures.getState().markFailed('general');
  renderAt(
    <TextChannelCard
      channel={testChannel('general')}
      selected={false}
      unread={0}
      onExpand={() => {}}
    />,
  );
  const alert = screen.getByRole('alert');
  expect(alert.textContent).toContain('The messages could not be loaded.');
  screen.getByRole('button', { name: 'Try again' });
  expect(screen.queryByText('No messages yet. Start the conversation!')).toBeNull();
  act(() => useMessageStore.getState().setMessages('general', [], null, false));
  screen.getByText('No messages yet. Start the conversation!');
});

test('a voice card reads "Katıl", and "Ayrıl" while the user is in its room, in English too', () => {
  const lobby = testChannel('lobby', { type: 'VOICE' });
  renderAt(<VoiceChannelCard channel={lobby} />);
  screen.getByRole('button', { name: 'Katıl' });
  act(() => useVoiceStore.setState({ isConnected: true, activeVoiceChannelId: 'lobby' }));
  screen.getByRole('button', { name: 'Ayrıl' });
});
