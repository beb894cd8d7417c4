import { create } from 'zustand';
import type { ScreenLimits } from './presets';

/** The share picker of the current room: open with the channel's limits, or closed. */
export const useSharePickerStore = create<{ limits: ScreenLimits | null }>()(() => ({
  limits: null,
}));

export const openSharePicker = (limits: ScreenLimits) => useSharePickerStore.setState({ limits });
export const closeSharePicker = () => useSharePickerStore.setState({ limits: null });
