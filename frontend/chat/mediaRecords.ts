// The records of the upload, GIF and sticker answers.
import {
  MAX_ID,
  MAX_LABEL,
  MAX_NAME,
  MAX_TEXT,
  MAX_URL,
  filledText,
  flagOr,
  id,
  integerOr,
  listOf,
  listOr,
  object,
  optional,
  orNull,
  text,
  textOr,
  type v,
} from '../shell/records/check';
import type { GifPage, GifResult, Sticker, StickerPack } from './types';

/** What an upload answers: the stored file's address is required. */
export const uploadAnswerSchema = object({
  url: filledText(MAX_URL),
  originalName: textOr(MAX_NAME, 'file'),
  size: integerOr(0, Number.MAX_SAFE_INTEGER, 0),
  mimeType: textOr(MAX_LABEL, 'application/octet-stream'),
});

const gifSchema = object({
  id: id(),
  url: filledText(MAX_URL),
  previewUrl: textOr(MAX_URL, ''),
  title: textOr(MAX_NAME, ''),
  width: integerOr(0, 4096, 0),
  height: integerOr(0, 4096, 0),
}) satisfies v.GenericSchema<unknown, GifResult>;

export const gifPageSchema = object({
  results: listOr(gifSchema, [] as GifResult[], 200),
  next: optional(text(MAX_ID)),
}) satisfies v.GenericSchema<unknown, GifPage>;

const stickerSchema = object({
  id: id(),
  name: textOr(MAX_NAME, ''),
  imageUrl: filledText(MAX_URL),
}) satisfies v.GenericSchema<unknown, Sticker>;

export const stickerPackSchema = object({
  id: id(),
  name: text(MAX_NAME),
  description: textOr(MAX_TEXT, ''),
  coverUrl: orNull(text(MAX_URL)),
  owned: flagOr(false),
  isDefault: flagOr(false),
  velmPrice: integerOr(0, Number.MAX_SAFE_INTEGER, null),
  stickers: listOr(stickerSchema, [] as Sticker[], 500),
}) satisfies v.GenericSchema<unknown, StickerPack>;

export const stickerPackListSchema = listOf(stickerPackSchema, 500);
