// Reports users file against a user, a server or a message, kept per reporter.
import { randomUUID } from 'node:crypto';
import { messageState } from './messages.mjs';
import { serverState } from './servers.mjs';
import { onReset } from './testing.mjs';

export const REPORT_TARGET_TYPES = ['USER', 'SERVER', 'MESSAGE'];
export const REPORT_REASONS = ['SPAM', 'HARASSMENT', 'INAPPROPRIATE_CONTENT', 'CHEATING', 'IMPERSONATION', 'OTHER'];
export const MAX_REPORT_DESCRIPTION = 500;

export function reportState(state) {
  if (!state.reportArea) {
    state.reportArea = { reports: [] };
    onReset(state, () => {
      state.reportArea.reports = [];
    });
  }
  return state.reportArea;
}

/** True when the target names something the stand-in holds. */
export function targetExists(state, targetType, targetId) {
  if (typeof targetId !== 'string' || targetId === '') return false;
  if (targetType === 'USER') return state.users.has(targetId);
  if (targetType === 'SERVER') return serverState(state).servers.has(targetId);
  return messageState(state).byId.has(targetId);
}

export function addReport(state, reporterId, { targetType, targetId, reason, description }) {
  const report = {
    id: `rep-${randomUUID()}`,
    reporterId,
    targetType,
    targetId,
    reason,
    ...(description !== undefined ? { description } : {}),
    status: 'PENDING',
    createdAt: new Date().toISOString(),
  };
  reportState(state).reports.push(report);
  return report;
}

export const reportsBy = (state, reporterId) => reportState(state).reports.filter((r) => r.reporterId === reporterId);
