import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { dispatchSocketEvent } from '../../realtime/socketHandlers';
import { fakeApi, type SeenRequest } from '../../session/testAdapter';
import { useToastStore } from '../../shell/feedback/useToastStore';
import { BoardPostEditor } from './BoardPostEditor';
import { BoardPostPreview } from './BoardPostPreview';
import { pollPercentages } from './content';
import { buildContent, emptyFields, fieldsOf, withPicked } from './editorContent';
import type { BoardPost } from './types';
import { useBoardStore } from './useBoardStore';
import { composeApp } from '../../shell/composition';

composeApp();

const post = (partial: Partial<BoardPost> = {}): BoardPost => ({
  id: 'p1',
  type: 'TEXT',
  content: '',
  createdAt: '2026-03-01T10:00:00Z',
  user: { username: 'mira' },
  ...partial,
});
const toasts = () => useToastStore.getState().toasts.map((t) => t.message);

beforeEach(() => {
  useBoardStore.getState().reset();
  useToastStore.setState({ toasts: [] });
});

describe('editor content', () => {
  test.each([
    [['A', '', 'B'], { content: '["A","B"]' }],
    [['A', '  ', ''], { refusal: 'En az 2 seçenek gerekli' }],
    [[' A ', 'B'], { content: '[" A ","B"]' }],
  ])('poll options %j', (options, built) => {
    expect(buildContent({ ...emptyFields('POLL', '#FBBF24'), options })).toEqual(built);
  });

  test('a checklist keeps the ticks of its kept items and drops blank ones', () => {
    const fields = fieldsOf(
      post({
        type: 'CHECKLIST',
        content: '[{"text":"a","checked":true},{"text":"b","checked":false}]',
      }),
      '#FBBF24',
    );
    fields.items.push({ text: ' c ', checked: false }, { text: ' ', checked: false });
    expect(buildContent(fields)).toEqual({
      content:
        '[{"text":"a","checked":true},{"text":"b","checked":false},{"text":"c","checked":false}]',
    });
    expect(buildContent(emptyFields('CHECKLIST', '#FBBF24'))).toEqual({
      refusal: 'En az 1 madde gerekli',
    });
  });

  test('picking 8 then 5 images keeps the first 10; kept images count', () => {
    const files = (n: number, tag: string) =>
      Array.from({ length: n }, (_, i) => new File([''], `${tag}${i}.png`));
    const first = withPicked(emptyFields('IMAGE', '#FBBF24'), files(8, 'a'));
    const both = withPicked({ ...emptyFields('IMAGE', '#FBBF24'), files: first }, files(5, 'b'));
    expect(both.map((f) => f.name)).toEqual(
      [...files(8, 'a'), ...files(2, 'b')].map((f) => f.name),
    );
    const editing = fieldsOf(
      post({ type: 'IMAGE', content: '["/u/1.png","/u/2.png"]' }),
      '#FBBF24',
    );
    expect(editing.keptImages).toEqual(['/u/1.png', '/u/2.png']);
    expect(withPicked(editing, files(9, 'c'))).toHaveLength(8);
    expect(buildContent(editing)).toEqual({ content: '' });
    expect(buildContent(emptyFields('IMAGE', '#FBBF24'))).toEqual({
      refusal: 'En az 1 fotoğraf gerekli',
    });
  });

  test.each([
    [{ 0: 1 }, 2, [100, 0]],
    [{}, 3, [0, 0, 0]],
    [{ 0: 1, 1: 2 }, 2, [33, 67]],
  ])('votes %j over %i options give %j percent', (counts, options, percents) => {
    expect(pollPercentages({ _voteCount: counts }, options)).toEqual(percents);
  });
});

describe('board events', () => {
  const created = (channelId: string, p: BoardPost) =>
    dispatchSocketEvent('board:post_created', { channelId, post: p });

  test('a post created twice is added once', () => {
    useBoardStore.getState().setPosts('b1', []);
    created('b1', post());
    created('b1', post());
    expect(useBoardStore.getState().posts.b1).toHaveLength(1);
  });

  test('events for a board never loaded change nothing', () => {
    created('b1', post());
    dispatchSocketEvent('board:post_updated', { channelId: 'b1', post: post({ content: 'x' }) });
    dispatchSocketEvent('board:vote_updated', { channelId: 'b1', post: post() });
    dispatchSocketEvent('board:post_deleted', { channelId: 'b1', postId: 'p1' });
    expect(useBoardStore.getState().posts).toEqual({});
  });

  test("another member's vote keeps the viewer's own vote", () => {
    useBoardStore
      .getState()
      .setPosts('b1', [post({ type: 'POLL', _voteCount: { 0: 1 }, _myVote: 0 })]);
    dispatchSocketEvent('board:vote_updated', {
      channelId: 'b1',
      post: post({ type: 'POLL', _voteCount: { 0: 1, 1: 1 } }),
    });
    expect(useBoardStore.getState().posts.b1?.[0]).toMatchObject({
      _voteCount: { 0: 1, 1: 1 },
      _myVote: 0,
    });
    dispatchSocketEvent('board:post_deleted', { channelId: 'b1', postId: 'p1' });
    expect(useBoardStore.getState().posts.b1).toEqual([]);
  });
});

describe('BoardPostPreview', () => {
  const show = (p: BoardPost) =>
    render(<BoardPostPreview post={p} onVote={vi.fn()} onToggleCheck={vi.fn()} />);

  test('an image post of one plain address shows that image', () => {
    const { container } = show(post({ type: 'IMAGE', content: 'https://cdn.example/a.png' }));
    expect(container.querySelector('img')?.getAttribute('src')).toBe('https://cdn.example/a.png');
  });

  test.each([
    ['https://example.com/guide?x=1', 'example.com', true],
    ['not a url', 'not a url', false],
    ['javascript:alert(1)', 'javascript:alert(1)', false],
  ])('the link %s shows %s', (content, label, isLink) => {
    show(post({ type: 'LINK', content }));
    expect(screen.getByText(label).tagName === 'A').toBe(isLink);
  });

  test("a poll rings the viewer's option and votes by index", async () => {
    const onVote = vi.fn();
    render(
      <BoardPostPreview
        post={post({ type: 'POLL', content: '["A","B"]', _voteCount: { 1: 1 }, _myVote: 1 })}
        onVote={onVote}
        onToggleCheck={vi.fn()}
      />,
    );
    const b = screen.getByRole('button', { name: /B/ });
    expect(b.getAttribute('data-mine')).toBe('true');
    expect(b.textContent).toContain('100%');
    expect(screen.getByText('1 oy')).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: /A/ }));
    expect(onVote).toHaveBeenCalledWith(0);
  });
});

describe('BoardPostEditor', () => {
  let api: ReturnType<typeof fakeApi>;
  let seen: SeenRequest[];
  beforeEach(() => {
    seen = [];
  });
  afterEach(() => api?.restore());

  test('editing a checklist keeps its ticks and offers no other kind', async () => {
    const checklist = post({ type: 'CHECKLIST', content: '[{"text":"a","checked":true}]' });
    useBoardStore.getState().setPosts('b1', [checklist]);
    api = fakeApi((r) => {
      seen.push(r);
      return {
        status: 200,
        data: { ...checklist, content: (r.body as { content: string }).content },
      };
    });
    const onClose = vi.fn();
    render(
      <BoardPostEditor open onClose={onClose} serverId="s1" channelId="b1" editPost={checklist} />,
    );
    await userEvent.click(screen.getByRole('button', { name: '+ Madde ekle' }));
    fireEvent.change(screen.getByPlaceholderText('Madde 2'), { target: { value: 'b' } });
    // Back leads to the type grid, where only the post's own kind can be chosen; choosing it
    // again brings back what was typed.
    await userEvent.click(screen.getByRole('button', { name: 'Back' }));
    const kinds = screen.getAllByRole('button').filter((b) => b.className === 'board-editor__type');
    expect(
      kinds.filter((b) => !(b as HTMLButtonElement).disabled).map((b) => b.textContent),
    ).toEqual([expect.stringContaining('Kontrol Listesi')]);
    await userEvent.click(screen.getByRole('button', { name: /Kontrol Listesi/ }));
    expect(screen.getByPlaceholderText<HTMLInputElement>('Madde 2').value).toBe('b');
    await userEvent.click(screen.getByRole('button', { name: 'Kaydet' }));
    await vi.waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(seen[0]).toMatchObject({ method: 'PATCH', path: '/servers/s1/channels/b1/board/p1' });
    expect(JSON.parse((seen[0]!.body as { content: string }).content)).toEqual([
      { text: 'a', checked: true },
      { text: 'b', checked: false },
    ]);
    expect(toasts()).toContain('Post güncellendi');
  });

  test('a poll that has votes keeps every option it had, blanked ones too', async () => {
    const poll = post({ type: 'POLL', content: '["A","B","C"]', _voteCount: { 2: 1 } });
    api = fakeApi((r) => {
      seen.push(r);
      return { status: 200, data: poll };
    });
    render(<BoardPostEditor open onClose={vi.fn()} serverId="s1" channelId="b1" editPost={poll} />);
    expect(screen.queryAllByRole('button', { name: /^×/ })).toHaveLength(0);
    fireEvent.change(screen.getByPlaceholderText('Seçenek 2'), { target: { value: ' ' } });
    await userEvent.click(screen.getByRole('button', { name: '+ Seçenek ekle' }));
    fireEvent.change(screen.getByPlaceholderText('Seçenek 4'), { target: { value: 'D' } });
    await userEvent.click(screen.getByRole('button', { name: 'Kaydet' }));
    expect(seen).toEqual([]);
    expect(toasts()).toEqual(['Oy almış bir seçenek boş bırakılamaz']);
  });

  test("the poll editor's buttons and groups are the app's own, not the engine's", async () => {
    api = fakeApi(() => ({ status: 500 }));
    render(<BoardPostEditor open onClose={vi.fn()} serverId="s1" channelId="b1" editPost={null} />);
    await userEvent.click(screen.getByRole('button', { name: /Anket/ }));
    await userEvent.click(screen.getByRole('button', { name: '+ Seçenek ekle' }));
    const form = document.querySelector('form.board-editor__form')!;
    // A control without a class of its own draws as the engine's default one, which is
    // unreadable on the dark surfaces.
    const bare = [...form.querySelectorAll('button, fieldset')].filter((n) => n.className === '');
    expect(bare.map((n) => n.outerHTML)).toEqual([]);
    expect(screen.getAllByRole('button', { name: /^×/ })).toHaveLength(3);
  });

  test('a refused poll keeps the dialog open with the fixed notice', async () => {
    api = fakeApi(() => ({ status: 500 }));
    const onClose = vi.fn();
    render(<BoardPostEditor open onClose={onClose} serverId="s1" channelId="b1" editPost={null} />);
    await userEvent.click(screen.getByRole('button', { name: /Anket/ }));
    fireEvent.change(screen.getByPlaceholderText('Seçenek 1'), { target: { value: 'A' } });
    await userEvent.click(screen.getByRole('button', { name: 'Oluştur' }));
    expect(toasts()).toEqual(['En az 2 seçenek gerekli']);
    expect(onClose).not.toHaveBeenCalled();
  });
});
