import { isAxiosError } from 'axios';
import { api } from '../../session/api';
import { getApiErrorReason } from '../../session/apiErrors';
import { downloadFile } from '../../shell/downloads/downloadFile';

/** The account fields edited one at a time. */
export type AccountField = 'displayName' | 'username' | 'email';

export const accountApi = {
  /** Changes one field to the value as typed; the answer is not needed. */
  updateField: async (field: AccountField, value: string): Promise<void> => {
    await api.patch('/users/me', { [field]: value });
  },
  /** The user's data, as the bytes the API sends. */
  exportData: async (): Promise<ArrayBuffer> =>
    (await api.get<ArrayBuffer>('/users/me/export', { responseType: 'arraybuffer' })).data,
  /** Asks for the account's deletion; `password` is empty for an account without one. */
  requestDeletion: async (password: string): Promise<void> => {
    await api.post('/users/me/delete-request', { password });
  },
};

export function exportFileName(username: string | null | undefined): string {
  return `brivan-data-export-${username || 'user'}.json`;
}

/** Offers the bytes as a file download through an object address that is released at once. */
export async function saveExport(bytes: ArrayBuffer, name: string): Promise<void> {
  const href = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
  try {
    await downloadFile(href, name);
  } finally {
    URL.revokeObjectURL(href);
  }
}

/** True when a call failed without any answer from the service (offline, unreachable). */
export const unanswered = (error: unknown) => isAxiosError(error) && !error.response;

/** The service's reason for a refusal, else "Failed". */
export const failureText = (error: unknown) => getApiErrorReason(error) ?? 'Failed';
