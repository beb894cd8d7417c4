import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, test } from 'vitest';
import { NoiseFilterSection } from '../../settings/voice/NoiseFilterSection';
import { useSettingsStore } from '../../shell/preferences/useSettingsStore';
import { useNoiseFilterStatus } from '../processing/noiseFilterStatus';
import { NoiseFilterToggle } from './NoiseFilterToggle';

beforeEach(() => {
  useNoiseFilterStatus.getState().reset();
  useSettingsStore.getState().setAiNoiseFilterEnabled(true);
});

const unavailable = () =>
  act(() => useNoiseFilterStatus.getState().setUnavailable(new Error('no worklets')));

describe('the quick switch beside the input volume', () => {
  test('on and usable until the engine fails; then off, unusable, and says why', async () => {
    render(<NoiseFilterToggle />);
    const toggle = screen.getByRole('switch');
    expect([(toggle as HTMLInputElement).checked, (toggle as HTMLInputElement).disabled]).toEqual([
      true,
      false,
    ]);
    expect(screen.queryByRole('status')).toBeNull();

    unavailable();
    expect([(toggle as HTMLInputElement).checked, (toggle as HTMLInputElement).disabled]).toEqual([
      false,
      true,
    ]);
    const note = screen.getByRole('status');
    expect(note.getAttribute('title')).toBe('no worklets');
    expect(toggle.getAttribute('aria-describedby')).toBe(note.id);
    await userEvent.click(toggle);
    // The user's choice is kept for the next join.
    expect(useSettingsStore.getState().aiNoiseFilterEnabled).toBe(true);

    act(() => useNoiseFilterStatus.getState().setActive());
    expect((toggle as HTMLInputElement).checked).toBe(true);
    expect(screen.queryByRole('status')).toBeNull();
  });
});

describe('the settings section', () => {
  test.each([
    ['on, engine not yet used', true, false, 'DeepFilterNet3 aktif — maksimum gürültü bastırma'],
    ['on, engine failed', true, true, 'Noise suppression is unavailable'],
    ['off, engine failed', false, true, null],
  ])('%s: its note reads %s', (_name, on, failed, note) => {
    useSettingsStore.getState().setAiNoiseFilterEnabled(on);
    const { container } = render(<NoiseFilterSection />);
    if (failed) unavailable();
    const notes = [...container.querySelectorAll('.settings-note--ok, .settings-note--warning')];
    expect(notes.map((n) => n.textContent)).toEqual(note === null ? [] : [note]);
  });
});
