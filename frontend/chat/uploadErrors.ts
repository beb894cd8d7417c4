import { getApiErrorBody, type ApiErrorBody } from '../session/apiErrors';
import type { Translate } from '../shell/i18n/useT';

const MIB = 1_048_576;

/** A refused upload's answer: the plan's limits in bytes. */
interface UploadRefusal extends ApiErrorBody {
  maxSize?: unknown;
  dailyLimit?: unknown;
  monthlyLimit?: unknown;
}

const megabytes = (bytes: unknown) =>
  typeof bytes === 'number' && Number.isFinite(bytes) ? String(Math.round(bytes / MIB)) : '?';

// The plan refusal names the limit by its field; the highest plan's refusal by its own code.
const SIZE = ['FILE_SIZE_LIMIT', 'maxUploadSizeMB'];
const DAILY = ['DAILY_LIMIT_EXCEEDED', 'dailyUploadLimitMB'];
const MONTHLY = ['MONTHLY_LIMIT_EXCEEDED', 'monthlyUploadLimitMB'];

/** The text a failed upload shows on its file: the plan's size or volume limit, else a retry. */
export function uploadErrorText(error: unknown, t: Translate): string {
  const body: UploadRefusal | undefined = getApiErrorBody(error);
  const code = body?.code ?? '';
  if (SIZE.includes(code))
    return t('fileUpload.fileSizeLimit', { limit: megabytes(body?.maxSize) });
  if (DAILY.includes(code))
    return t('fileUpload.dailyLimitExceeded', { limit: megabytes(body?.dailyLimit) });
  if (MONTHLY.includes(code))
    return t('fileUpload.monthlyLimitExceeded', { limit: megabytes(body?.monthlyLimit) });
  return t('fileUpload.uploadFailed');
}
