/** What a report can name. */
export type ReportTargetType = 'USER' | 'SERVER' | 'MESSAGE';

/** The reasons a report may give, in the order the dialog offers them. */
export const REPORT_REASONS = [
  'SPAM',
  'HARASSMENT',
  'INAPPROPRIATE_CONTENT',
  'CHEATING',
  'IMPERSONATION',
  'OTHER',
] as const;

export type ReportReason = (typeof REPORT_REASONS)[number];

export const MAX_REPORT_DESCRIPTION = 500;

/** The body of a report sent to the API. */
export interface Report {
  targetType: ReportTargetType;
  targetId: string;
  reason: ReportReason;
  /** Trimmed; absent when nothing is left after trimming. */
  description?: string;
}

/** The report for a reason and a typed description: trimmed, cut to the limit, left out when empty. */
export function buildReport(
  targetType: ReportTargetType,
  targetId: string,
  reason: ReportReason,
  description: string,
): Report {
  const text = description.trim().slice(0, MAX_REPORT_DESCRIPTION);
  return text
    ? { targetType, targetId, reason, description: text }
    : { targetType, targetId, reason };
}
