import { useCallback, useEffect, useRef, useState, type FormEvent } from 'react';
import { createPortal } from 'react-dom';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Select } from '../../shell/ui/Select';
import { reportService } from './reportService';
import {
  buildReport,
  MAX_REPORT_DESCRIPTION,
  REPORT_REASONS,
  type ReportReason,
  type ReportTargetType,
} from './reportTypes';
import './report.css';
import { useEscapeLayer } from '../../shell/ui/useEscapeLayer';

/** How long the success text shows before the dialog closes itself. */
export const REPORT_CLOSE_DELAY_MS = 1500;

export interface ReportModalProps {
  targetType: ReportTargetType;
  targetId: string;
  targetName: string;
  onClose: () => void;
}

/** Sends a report with a reason and an optional description. */
export function ReportModal({ targetType, targetId, targetName, onClose }: ReportModalProps) {
  const t = useT();
  const [reason, setReason] = useState<ReportReason | ''>('');
  const [description, setDescription] = useState('');
  const [sending, setSending] = useState(false);
  const [failed, setFailed] = useState(false);
  const [sent, setSent] = useState(false);
  // Closing once: the timer after success and an early close must not both call `onClose`.
  const closed = useRef(false);
  const latestOnClose = useRef(onClose);
  useEffect(() => {
    latestOnClose.current = onClose;
  });
  const close = useCallback(() => {
    if (closed.current) return;
    closed.current = true;
    latestOnClose.current();
  }, []);
  useEscapeLayer(close);

  useEffect(() => {
    if (!sent) return;
    const timer = setTimeout(close, REPORT_CLOSE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [sent, close]);

  useEffect(() => {
    // Armed on every mount (strict mode mounts twice); once unmounted by its owner, nothing
    // later may call `onClose`.
    closed.current = false;
    return () => {
      closed.current = true;
    };
  }, []);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!reason || sending) return;
    setFailed(false);
    setSending(true);
    try {
      await reportService.create(buildReport(targetType, targetId, reason, description));
      if (!closed.current) setSent(true);
    } catch {
      if (!closed.current) setFailed(true);
    } finally {
      if (!closed.current) setSending(false);
    }
  };

  const typeLabel = t(`report.targetType.${targetType}`, targetType);
  return createPortal(
    <div className="report-backdrop" onMouseDown={(e) => e.target === e.currentTarget && close()}>
      <div className="report-panel" role="dialog" aria-modal="true" aria-label={t('report.title')}>
        <h2 className="report-panel__title">{t('report.title')}</h2>
        <p className="report-panel__subtitle">
          {t('report.subtitle', { type: typeLabel, name: targetName })}
        </p>
        {sent ? (
          <p className="report-panel__success" role="status">
            {t('report.success')}
          </p>
        ) : (
          <form onSubmit={(e) => void submit(e)}>
            <Select
              id="report-reason"
              label={t('report.reason')}
              value={reason}
              onChange={(e) => setReason(e.target.value as ReportReason | '')}
              options={[
                { value: '', label: t('report.selectReason') },
                ...REPORT_REASONS.map((r) => ({ value: r, label: t(`report.reasons.${r}`, r) })),
              ]}
            />
            <div className="field">
              <label className="field__label" htmlFor="report-description">
                {t('report.description')}
              </label>
              <textarea
                id="report-description"
                className="field__control report-panel__text"
                rows={3}
                maxLength={MAX_REPORT_DESCRIPTION}
                placeholder={t('report.descriptionPlaceholder')}
                value={description}
                onChange={(e) => setDescription(e.target.value.slice(0, MAX_REPORT_DESCRIPTION))}
              />
            </div>
            {failed && (
              <p className="report-panel__error" role="alert">
                {t('report.error')}
              </p>
            )}
            <div className="report-panel__actions">
              <Button variant="secondary" onClick={close}>
                {t('common.cancel')}
              </Button>
              <Button type="submit" variant="danger" disabled={!reason || sending}>
                {sending ? t('common.loading') : t('report.submit')}
              </Button>
            </div>
          </form>
        )}
      </div>
    </div>,
    document.body,
  );
}
