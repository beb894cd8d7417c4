import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../test/fakeHost';

async function renderInHost(openUrl: () => unknown) {
  const host = installFakeHost({ 'plugin:opener|open_url': openUrl });
  vi.resetModules();
  const { ConsentBoxes } = await import('./ConsentBoxes');
  render(
    <ConsentBoxes
      kvkkConsent={false}
      onKvkk={() => {}}
      dataProcessingConsent={false}
      onDataProcessing={() => {}}
    />,
  );
  return host;
}

describe('ConsentBoxes in the host', () => {
  afterEach(() => {
    delete window.__BRIVAN_IPC__;
    vi.restoreAllMocks();
  });

  it('opens a legal page through the opener and never in a new window, even when refused', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    const host = await renderInHost(() => {
      throw new Error('Not allowed to open url');
    });
    await userEvent.click(screen.getByRole('link', { name: /KVKK/ }));
    await waitFor(() => expect(host.commands()).toContain('plugin:opener|open_url'));
    expect(host.calls[0]?.args).toEqual({ url: expect.stringMatching(/\/kvkk$/) as unknown });
    // Let the refusal settle: nothing falls back to a new window.
    await new Promise((r) => setTimeout(r, 0));
    expect(open).not.toHaveBeenCalled();
  });
});
