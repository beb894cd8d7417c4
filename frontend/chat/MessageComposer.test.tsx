import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { AxiosError, AxiosHeaders, type AxiosResponse } from 'axios';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { useToastStore } from '../shell/feedback/useToastStore';
import { MessageComposer } from './MessageComposer';
import type { Attachment } from './types';

const MIB = 1_048_576;
const file = (name: string, type = 'text/plain') => new File(['x'], name, { type });
const uploaded = (name: string): Attachment => ({
  url: `/storage/uploads/${name}`,
  name,
  size: 1,
  mimeType: 'text/plain',
});

function refused(data: Record<string, unknown>, status = 413) {
  const config = { headers: new AxiosHeaders() };
  return new AxiosError('refused', 'ERR_BAD_REQUEST', config, {}, {
    data,
    status,
    statusText: '',
    headers: {},
    config,
  } as AxiosResponse);
}

function composer(props: Partial<Parameters<typeof MessageComposer>[0]> = {}) {
  const onSend = vi
    .fn<(text: string, attachments: Attachment[]) => Promise<void>>()
    .mockResolvedValue();
  const onUploadFile = vi.fn((f: File) => Promise.resolve(uploaded(f.name)));
  render(<MessageComposer onSend={onSend} onUploadFile={onUploadFile} inline {...props} />);
  const box = screen.getByRole<HTMLTextAreaElement>('textbox');
  const chooser = document.querySelector<HTMLInputElement>('input[type="file"]')!;
  const attach = (...files: File[]) => fireEvent.change(chooser, { target: { files } });
  return { onSend, onUploadFile, box, attach };
}

beforeEach(() => useToastStore.setState({ toasts: [] }));
afterEach(() => vi.useRealTimers());

describe('sending', () => {
  test('Enter sends the trimmed text, Shift+Enter breaks the line, a blank text sends nothing', async () => {
    const { onSend, box } = composer();
    await userEvent.type(box, '   {Enter}');
    expect(onSend).not.toHaveBeenCalled();
    await userEvent.type(box, ' two{Shift>}{Enter}{/Shift}lines {Enter}');
    expect(onSend).toHaveBeenCalledWith('two\nlines', []);
    expect(box.value).toBe('');
  });

  test('of three files the second is over the plan limit: the others go, it stays with the reason', async () => {
    const onUploadFile = vi.fn((f: File) =>
      f.name === 'big.pdf'
        ? Promise.reject(refused({ code: 'FILE_SIZE_LIMIT', maxSize: 10 * MIB }))
        : Promise.resolve(uploaded(f.name)),
    );
    const { onSend, box, attach } = composer({ onUploadFile });
    attach(file('a.txt'), file('big.pdf', 'application/pdf'), file('c.txt'));
    await userEvent.type(box, 'three files{Enter}');
    await waitFor(() => expect(onSend).toHaveBeenCalledTimes(1));
    expect(onSend).toHaveBeenCalledWith('three files', [uploaded('a.txt'), uploaded('c.txt')]);
    const left = screen.getAllByRole('listitem');
    expect(left).toHaveLength(1);
    expect(left[0]!.getAttribute('title')).toBe(
      'File size limit is 10MB. Upgrade your plan for larger files.',
    );
    expect(within(left[0]!).getByText('big.pdf')).toBeTruthy();

    // The failed file is skipped by the next send.
    await userEvent.type(box, 'again{Enter}');
    expect(onUploadFile).toHaveBeenCalledTimes(3);
  });

  test.each([
    [
      { code: 'DAILY_LIMIT_EXCEEDED', dailyLimit: 50 * MIB },
      'Daily upload limit reached (50MB/day).',
    ],
    [{ code: 'FILE_SIZE_LIMIT' }, 'File size limit is ?MB. Upgrade your plan for larger files.'],
    [
      { code: 'maxUploadSizeMB', upgradeRequired: true, current: 5, max: 20, maxSize: 5 * MIB },
      'File size limit is 5MB. Upgrade your plan for larger files.',
    ],
    [
      { code: 'monthlyUploadLimitMB', upgradeRequired: true, monthlyLimit: 150 * MIB },
      'Monthly upload limit reached (150MB/month).',
    ],
    [{ message: 'boom' }, 'File upload failed. Please try again.'],
  ])('a refused upload %j reads %j', async (body, text) => {
    const { box, attach } = composer({ onUploadFile: () => Promise.reject(refused(body, 429)) });
    attach(file('a.txt'));
    await userEvent.type(box, '{Enter}');
    await waitFor(() => expect(screen.getByRole('listitem').getAttribute('title')).toBe(text));
  });

  test('a failed send gives its text back in front of what was typed since, and its files uploaded', async () => {
    let fail!: (error: Error) => void;
    const onSend = vi.fn(
      (): Promise<void> => new Promise<void>((_resolve, reject) => (fail = reject)),
    );
    const { box, attach, onUploadFile } = composer({ onSend });
    attach(file('notes.txt'));
    await userEvent.type(box, 'my long message{Enter}');
    await waitFor(() => expect(onSend).toHaveBeenCalledTimes(1));
    expect(box.value).toBe('');
    await userEvent.type(box, 'next');
    await act(() => Promise.resolve(fail(new Error('offline'))));
    expect(box.value).toBe('my long message\nnext');
    expect(screen.getByRole('listitem').textContent).toContain('notes.txt');
    expect(useToastStore.getState().toasts.map((t) => t.type)).toEqual(['error']);

    onSend.mockResolvedValueOnce();
    await userEvent.type(box, '{Enter}');
    await waitFor(() => expect(onSend).toHaveBeenCalledTimes(2));
    expect(onSend).toHaveBeenLastCalledWith('my long message\nnext', [uploaded('notes.txt')]);
    expect(onUploadFile).toHaveBeenCalledTimes(1);
  });

  test('a disabled composer sends nothing', () => {
    const { onSend, box } = composer({ disabled: true });
    expect(box.disabled).toBe(true);
    fireEvent.keyDown(box, { key: 'Enter' });
    expect(onSend).not.toHaveBeenCalled();
    expect(screen.getByRole<HTMLButtonElement>('button', { name: 'Send' }).disabled).toBe(true);
  });
});

describe('the picker and previews', () => {
  test('a picked emoji counts as typing and grows the box', async () => {
    const onTyping = vi.fn();
    const { box } = composer({ onTyping });
    await userEvent.click(screen.getByRole('button', { name: 'Emoji, GIFs and stickers' }));
    await userEvent.click((await screen.findAllByTitle('😀'))[0]!);
    expect(box.value).toBe('😀');
    expect(onTyping).toHaveBeenCalledTimes(1);
    expect(box.style.height).not.toBe('');
  });

  test('a picture sent away, or dropped with no upload to take it, releases its preview', async () => {
    const created: string[] = [];
    const revoked: string[] = [];
    // The test document has no object addresses of its own.
    Object.assign(URL, {
      createObjectURL: () => {
        created.push(`blob:${created.length}`);
        return created.at(-1)!;
      },
      revokeObjectURL: (url: string) => void revoked.push(url),
    });
    const { box, attach } = composer({ onUploadFile: undefined });
    attach(file('dot.png', 'image/png'));
    await userEvent.type(box, 'hi{Enter}');
    await waitFor(() => expect(revoked).toEqual(['blob:0']));
  });
});
