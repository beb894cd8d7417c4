import { act, render } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, expect, test } from 'vitest';
import { BoardPostPreview } from '../servers/boards/BoardPostPreview';
import { changeLanguage } from '../shell/i18n/i18n';
import { DaySeparator } from './DaySeparator';
import { MessageItem } from './MessageItem';

afterEach(() => changeLanguage('en'));

const noop = () => {};

test("a day separator, a message's time and a board post's date follow the app's language", async () => {
  await act(() => changeLanguage('de'));
  const { container } = render(
    <MemoryRouter>
      <DaySeparator time="2024-02-01T10:30:00" />
      <MessageItem
        message={{ id: 'm1', userId: 'u', content: 'hallo', createdAt: '2024-02-01T22:30:00' }}
        onReply={noop}
        onEdit={noop}
        onDelete={noop}
        onReaction={noop}
        onPin={noop}
        onUnpin={noop}
      />
      <BoardPostPreview
        post={{ id: 'p', type: 'TEXT', content: 'x', createdAt: '2024-02-01T10:30:00' }}
        onVote={noop}
        onToggleCheck={noop}
      />
    </MemoryRouter>,
  );
  const text = container.textContent ?? '';
  expect(text).toContain('1. Februar 2024');
  expect(text).toContain('01.02. 22:30');
  expect(text).toContain('1.2.2024');
});
