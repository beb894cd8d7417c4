import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { expect, test } from 'vitest';
import { voiceLinks } from '../../voice/voiceLinks';
import { ReportHost } from './ReportHost';

test('the participant menu opens the dialog, which stays until it is cancelled', async () => {
  const { unmount } = render(<ReportHost />);
  expect(screen.queryByRole('dialog')).toBeNull();
  act(() => voiceLinks.openReport?.({ targetType: 'USER', targetId: 'u-kai', targetName: 'Kai' }));
  expect((await screen.findByRole('dialog')).textContent).toContain('Report User Kai');
  await userEvent.click(screen.getByRole('button', { name: 'Cancel' }));
  expect(screen.queryByRole('dialog')).toBeNull();
  unmount();
  // Gone with the layout: the menu offers no report entry any more.
  expect(voiceLinks.openReport).toBeUndefined();
});
