import { api } from '../session/api';

export interface UploadedFile {
  url: string;
  name: string;
  size: number;
  mimeType: string;
}

interface UploadAnswer {
  url: string;
  originalName: string;
  size: number;
  mimeType: string;
}

/** Uploads one file to the content host (POST "/storage/upload", field "file"). */
export async function uploadFile(file: File): Promise<UploadedFile> {
  const form = new FormData();
  form.append('file', file);
  const { data } = await api.post<UploadAnswer>('/storage/upload', form, {
    headers: { 'Content-Type': 'multipart/form-data' },
  });
  return { url: data.url, name: data.originalName, size: data.size, mimeType: data.mimeType };
}
