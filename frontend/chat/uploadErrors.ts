import { getApiErrorBody, type ApiErrorBody } from '../session/apiErrors';
import type { Translate } from '../shell/i18n/useT';

const MIB = 1_048_576;

/** A refused upload's answer: the plan's limits in bytes. */
interface UploadRefusal extends ApiErrorBody {
  maxSize?: unknown;
  dailyLimit?: unknown;
}

const megabytes = (bytes: unknown) =>
  typeof bytes === 'number' && Number.isFinite(bytes) ? String(Math.round(bytes / MIB)) : '?';

/** The text a failed upload shows on its file: the plan's size or daily limit, else a retry. */
export function uploadErrorText(error: unknown, t: Translate): string {
  const body: UploadRefusal | undefined = getApiErrorBody(error);
  if (body?.code === 'FILE_SIZE_LIMIT')
    return t('fileUpload.fileSizeLimit', { limit: megabytes(body.maxSize) });
  if (body?.code === 'DAILY_LIMIT_EXCEEDED')
    return t('fileUpload.dailyLimitExceeded', { limit: megabytes(body.dailyLimit) });
  return t('fileUpload.uploadFailed');
}
