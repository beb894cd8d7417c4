import { readAnswer } from '../session/answers';
import { api } from '../session/api';
import { uploadAnswerSchema } from './mediaRecords';
import type { Attachment } from './types';

/**
 * Uploads one file to the content host (POST "/storage/upload", field "file") and answers it as
 * an attachment. The progress callback gets whole percent while the total is known. Errors pass
 * to the caller; `serverId` files the upload under a server (board pictures).
 */
export async function uploadFile(
  file: File,
  onProgress?: (percent: number) => void,
  serverId?: string,
): Promise<Attachment> {
  const form = new FormData();
  form.append('file', file);
  const answer = await api.post<unknown>('/storage/upload', form, {
    // The client's default JSON type would send the form as JSON; multipart lets the engine
    // write the form with its boundary.
    headers: { 'Content-Type': 'multipart/form-data' },
    params: serverId ? { serverId } : undefined,
    onUploadProgress: (event) => {
      if (onProgress && event.total) onProgress(Math.round((event.loaded / event.total) * 100));
    },
  });
  const data = readAnswer(uploadAnswerSchema, answer.data, 'POST /storage/upload');
  return { url: data.url, name: data.originalName, size: data.size, mimeType: data.mimeType };
}
