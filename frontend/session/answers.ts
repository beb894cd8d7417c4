import { parseRecord, type v } from '../shell/records/check';

/** A REST answer that is not the record its endpoint promises; it fails the call. */
export class MalformedAnswerError extends Error {
  constructor(readonly what: string) {
    super(`The answer of ${what} is not a record of its kind`);
    this.name = 'MalformedAnswerError';
  }
}

/**
 * The answer read through its record's schema: what passes, with defaults in place of missing or
 * wrong optional fields. An answer that fails rejects the call as a failed request would (and is
 * reported once in development builds), so no screen or store sees it.
 */
export function readAnswer<S extends v.GenericSchema>(
  schema: S,
  value: unknown,
  what: string,
): v.InferOutput<S> {
  const read = parseRecord(schema, value, `answer of ${what}`);
  if (read === undefined) throw new MalformedAnswerError(what);
  return read;
}

/** The answer body of a request, read through its record's schema. */
export const answerOf = async <S extends v.GenericSchema>(
  schema: S,
  request: Promise<{ data: unknown }>,
  what: string,
): Promise<v.InferOutput<S>> => readAnswer(schema, (await request).data, what);

/**
 * The record an action answers, or undefined when it is malformed: the action itself went through,
 * so the caller reports it done and stores only a record that passed.
 */
export const recordOf = async <S extends v.GenericSchema>(
  schema: S,
  request: Promise<{ data: unknown }>,
  what: string,
): Promise<v.InferOutput<S> | undefined> =>
  parseRecord(schema, (await request).data, `answer of ${what}`);
