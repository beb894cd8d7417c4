import { create } from 'zustand';
import type { ReportModalProps } from './ReportModal';

export type ReportTarget = Omit<ReportModalProps, 'onClose'>;

/** The report dialog of the layout: what it reports, or closed. */
export const useReportStore = create<{ target: ReportTarget | null }>()(() => ({ target: null }));

/** Opens the report dialog; it stays after the menu that opened it has closed. */
export const openReport = (target: ReportTarget) =>
  useReportStore.setState({ target: { ...target } });

export const closeReport = () => useReportStore.setState({ target: null });
