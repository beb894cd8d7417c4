import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { expect, test } from 'vitest';
import { ReportHost } from './ReportHost';
import { openReport, useReportStore } from './useReportStore';

test('the participant menu opens the dialog, which stays until it is cancelled', async () => {
  render(<ReportHost />);
  expect(screen.queryByRole('dialog')).toBeNull();
  act(() => openReport({ targetType: 'USER', targetId: 'u-kai', targetName: 'Kai' }));
  expect((await screen.findByRole('dialog')).textContent).toContain('Report User Kai');
  await userEvent.click(screen.getByRole('button', { name: 'Cancel' }));
  expect(screen.queryByRole('dialog')).toBeNull();
  expect(useReportStore.getState().target).toBeNull();
});
