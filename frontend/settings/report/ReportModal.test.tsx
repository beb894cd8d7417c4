import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { StrictMode } from 'react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { fakeApi, type FakeOutcome } from '../../session/testAdapter';
import { REPORT_CLOSE_DELAY_MS, ReportModal } from './ReportModal';
import { buildReport } from './reportTypes';

let restore: (() => void) | undefined;
afterEach(() => {
  restore?.();
  restore = undefined;
  vi.useRealTimers();
});

function openDialog(answer: FakeOutcome = { status: 201, data: {} }) {
  const api = fakeApi(() => answer);
  restore = api.restore;
  const onClose = vi.fn();
  // As the app renders it: in strict mode, whose trial unmount must not disarm the closing.
  render(
    <StrictMode>
      <ReportModal targetType="USER" targetId="u-kai" targetName="Kai" onClose={onClose} />
    </StrictMode>,
  );
  return { api, onClose };
}

describe('the report body', () => {
  test.each([
    ['spaces only leave the description out', '    ', undefined],
    ['a description is sent trimmed', '  cheats a lot \n', 'cheats a lot'],
    ['more than 500 characters are cut', 'x'.repeat(501), 'x'.repeat(500)],
  ])('%s', (_name, typed, sent) => {
    const report = buildReport('USER', 'u-kai', 'CHEATING', typed);
    expect(report).toEqual({
      targetType: 'USER',
      targetId: 'u-kai',
      reason: 'CHEATING',
      ...(sent !== undefined ? { description: sent } : {}),
    });
    expect('description' in report).toBe(sent !== undefined);
  });
});

describe('ReportModal', () => {
  // Fake timers from the start, so that the dialog's closing timer is one of them; events are
  // fired directly, since user-event waits on the clock.
  const fakeClock = () => vi.useFakeTimers();
  const choose = (reason: string) =>
    fireEvent.change(screen.getByLabelText('Report Reason'), { target: { value: reason } });
  const send = async () => {
    fireEvent.click(screen.getByRole('button', { name: 'Submit Report' }));
    for (let i = 0; i < 5; i++) await act(async () => {});
  };

  test('sends the chosen reason and the trimmed text; closing early closes once', async () => {
    fakeClock();
    const { api, onClose } = openDialog();
    expect(screen.getByText('Report User Kai')).toBeTruthy();
    const submit = screen.getByRole('button', { name: 'Submit Report' });
    expect((submit as HTMLButtonElement).disabled).toBe(true);
    choose('HARASSMENT');
    const text = screen.getByLabelText<HTMLTextAreaElement>('Description (optional)');
    fireEvent.change(text, { target: { value: `  ${'z'.repeat(510)}` } });
    expect(text.value).toHaveLength(500);
    await send();
    expect(screen.getByText('Report submitted successfully!')).toBeTruthy();
    expect(api.seen.map((r) => [r.method, r.path, r.body])).toEqual([
      [
        'POST',
        '/reports',
        {
          targetType: 'USER',
          targetId: 'u-kai',
          reason: 'HARASSMENT',
          description: 'z'.repeat(498),
        },
      ],
    ]);
    fireEvent.mouseDown(document.querySelector('.report-backdrop') as Element);
    act(() => {
      vi.advanceTimersByTime(REPORT_CLOSE_DELAY_MS * 2);
    });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  test('closes by itself 1,500 ms after the success text', async () => {
    fakeClock();
    const { onClose } = openDialog();
    choose('SPAM');
    await send();
    expect(screen.getByText('Report submitted successfully!')).toBeTruthy();
    act(() => {
      vi.advanceTimersByTime(REPORT_CLOSE_DELAY_MS - 1);
    });
    expect(onClose).not.toHaveBeenCalled();
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  test('a failure shows the error and keeps the form filled', async () => {
    const user = userEvent.setup();
    const { onClose } = openDialog({ status: 500, data: { message: 'boom' } });
    await user.selectOptions(screen.getByLabelText('Report Reason'), 'OTHER');
    await user.type(screen.getByLabelText('Description (optional)'), 'why');
    await user.click(screen.getByRole('button', { name: 'Submit Report' }));
    expect((await screen.findByRole('alert')).textContent).toBe(
      'Failed to send report. Please try again.',
    );
    expect(screen.queryByText('boom')).toBeNull();
    expect(screen.getByLabelText<HTMLTextAreaElement>('Description (optional)').value).toBe('why');
    expect(screen.getByLabelText<HTMLSelectElement>('Report Reason').value).toBe('OTHER');
    expect(onClose).not.toHaveBeenCalled();
  });

  test('a click inside the panel does not close; the backdrop and cancel do', async () => {
    const user = userEvent.setup();
    const { onClose } = openDialog();
    fireEvent.mouseDown(screen.getByRole('dialog'));
    expect(onClose).not.toHaveBeenCalled();
    await user.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
