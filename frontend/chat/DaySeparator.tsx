import { useClockText } from '../shell/clock/useClockText';
import { useLocale } from '../shell/i18n/useLocale';
import { useT } from '../shell/i18n/useT';
import { daysAgo, formatLongDate } from './format';

/** The line above the first message of a calendar day: today, yesterday, or the date. */
export function DaySeparator({ time }: { time: string }) {
  const t = useT();
  const locale = useLocale();
  const days = useClockText((now) => String(daysAgo(time, now)));
  const label =
    days === '0'
      ? t('chat.today')
      : days === '1'
        ? t('chat.yesterday')
        : formatLongDate(time, locale);
  return (
    <div className="day-separator" role="separator" aria-label={label}>
      <span>{label}</span>
    </div>
  );
}
