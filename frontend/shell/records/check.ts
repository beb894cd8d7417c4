// The building blocks of the record schemas: every record the API or the realtime connection
// sends is read through a schema made of these before it reaches a store or a screen.
import * as v from 'valibot';

export { v };

/** The longest id, name and short label the app takes. */
export const MAX_ID = 128;
export const MAX_NAME = 200;
/** Addresses and media paths. */
export const MAX_URL = 4096;
/** Longer texts: topics, descriptions, a message's content. */
export const MAX_TEXT = 20_000;
/** A colour, an enum-like label, an emoji. */
export const MAX_LABEL = 64;
/** The most items a list of a record holds. */
export const MAX_ITEMS = 1000;

type Schema = v.GenericSchema;

const isPlainObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** An object of the fields (never a list, whatever fields it has); other fields are left out. */
export const object = <E extends v.ObjectEntries>(entries: E) =>
  v.pipe(v.custom<Record<string, unknown>>(isPlainObject), v.object(entries));

// The texts are checked in one step each, not as a pipe of a type and a bound: a list of a
// thousand records checks tens of thousands of texts as it arrives, and each step of a pipe is a
// call and a result of its own.

/** A text of at most `max` characters. */
export const text = (max: number) =>
  v.custom<string>(
    (input) => typeof input === 'string' && input.length <= max,
    `Expected a text of at most ${max} characters`,
  );

/** A text that is not empty, of at most `max` characters. */
export const filledText = (max: number) =>
  v.custom<string>(
    (input) => typeof input === 'string' && input.length > 0 && input.length <= max,
    `Expected a text of 1 to ${max} characters`,
  );

/** A record's id: a text that is not empty. */
export const id = () => filledText(MAX_ID);

/** An optional field: absent, or of the wrong shape, it is left out. */
export const optional = <S extends Schema>(schema: S) => v.fallback(v.optional(schema), undefined);

/** A field that may be null: absent or of the wrong shape, it is left out. */
export const nullable = <S extends Schema>(schema: S) =>
  v.fallback(v.optional(v.nullable(schema)), undefined);

/** A field that is null when it says nothing: absent or of the wrong shape, it is null. */
export const orNull = <S extends Schema>(schema: S) =>
  v.fallback(v.optional(v.nullable(schema), null), null);

/** An optional text: absent, not a text or too long, it is `fallback`. */
export const textOr = <T extends string | undefined>(max: number, fallback: T) =>
  v.fallback(v.optional(text(max), fallback as never), fallback as never) as v.GenericSchema<
    unknown,
    string | T
  >;

/** Clamps a finite number into [min, max]. */
export const clamp = (value: number, min: number, max: number): number =>
  Math.min(max, Math.max(min, value));

/** A required finite number, clamped into [min, max]. */
export const boundedNumber = (min: number, max: number) =>
  v.pipe(
    v.number(),
    v.finite(),
    v.transform((n) => clamp(n, min, max)),
  );

/** A required whole number, rounded and clamped into [min, max]. */
export const boundedInteger = (min: number, max: number) =>
  v.pipe(
    v.number(),
    v.finite(),
    v.transform((n) => clamp(Math.round(n), min, max)),
  );

/** An optional finite number clamped into [min, max]; absent or not a finite number: `fallback`. */
export const numberOr = <T extends number | null | undefined>(
  min: number,
  max: number,
  fallback: T,
) =>
  v.fallback(
    v.optional(boundedNumber(min, max), fallback as never),
    fallback as never,
  ) as v.GenericSchema<unknown, number | T>;

/** An optional whole number, rounded and clamped; absent or wrong: `fallback`. */
export const integerOr = <T extends number | null | undefined>(
  min: number,
  max: number,
  fallback: T,
) =>
  v.fallback(
    v.optional(boundedInteger(min, max), fallback as never),
    fallback as never,
  ) as v.GenericSchema<unknown, number | T>;

/** An optional flag; absent or not a boolean: `fallback`. */
export const flagOr = (fallback: boolean) =>
  v.fallback(v.optional(v.boolean(), fallback), fallback);

const isDate = (s: string) => !Number.isNaN(Date.parse(s));

/** A required ISO 8601 time text. */
export const isoDate = () =>
  v.custom<string>(
    (input) => typeof input === 'string' && input.length <= 64 && isDate(input),
    'Expected an ISO 8601 time',
  );

/** An optional time: absent, null or not a time, it is `fallback`. */
export const isoDateOr = <T extends string | null | undefined>(fallback: T) =>
  v.fallback(v.optional(isoDate(), fallback as never), fallback as never) as v.GenericSchema<
    unknown,
    string | T
  >;

/** One of the known values; any other value (or none) is `fallback`. */
export const oneOf = <const T extends readonly [string, ...string[]], F extends T[number] | null>(
  values: T,
  fallback: F,
) =>
  v.fallback(
    v.optional(v.picklist(values), fallback as never),
    fallback as never,
  ) as v.GenericSchema<unknown, T[number] | F>;

/** A required field of one of the known values. */
export const requiredOneOf = <const T extends readonly [string, ...string[]]>(values: T) =>
  v.picklist(values);

/**
 * A list of at most `max` checked items: the items that fail are left out. Not a list, or a
 * longer one, fails the field (so an optional field built on it takes its default).
 */
export const listOf = <S extends Schema>(item: S, max = MAX_ITEMS) =>
  v.pipe(
    v.array(v.unknown()),
    v.maxLength(max),
    v.transform((items): v.InferOutput<S>[] =>
      items.flatMap((value) => {
        const result = v.safeParse(item, value);
        return result.success ? [result.output] : [];
      }),
    ),
  );

/** An optional list (see `listOf`); absent, not a list or too long: `fallback`. */
export const listOr = <S extends Schema, F extends v.InferOutput<S>[] | null | undefined>(
  item: S,
  fallback: F,
  max = MAX_ITEMS,
) =>
  v.fallback(
    v.optional(listOf(item, max), fallback as never),
    fallback as never,
  ) as v.GenericSchema<unknown, v.InferOutput<S>[] | F>;

/**
 * An object used as a map of at most `max` entries: text keys of at most `keyMax` characters, the
 * values that fail are left out. Not an object, or a bigger one, fails the field.
 */
export const mapOf = <S extends Schema>(value: S, max = MAX_ITEMS, keyMax = MAX_LABEL) =>
  v.pipe(
    v.custom<Record<string, unknown>>(
      (input) => isPlainObject(input) && Object.keys(input).length <= max,
    ),
    v.transform((input) => {
      const out: Record<string, v.InferOutput<S>> = {};
      for (const [key, entry] of Object.entries(input)) {
        if (key.length > keyMax) continue;
        const result = v.safeParse(value, entry);
        if (result.success) out[key] = result.output;
      }
      return out;
    }),
  );

const reported = new Set<string>();

/**
 * The value read through the schema, or undefined when it fails. In development builds the
 * first failure of each kind of record is reported on the console.
 */
export function parseRecord<S extends Schema>(
  schema: S,
  value: unknown,
  what: string,
): v.InferOutput<S> | undefined {
  const result = v.safeParse(schema, value);
  if (result.success) return result.output;
  if (import.meta.env.DEV && !reported.has(what)) {
    reported.add(what);
    const issue = result.issues[0];
    console.warn(
      `Dropped a malformed ${what}: ${v.getDotPath(issue) ?? '(root)'}: ${issue.message}`,
    );
  }
  return undefined;
}

/** The checked items of a list the API answered; anything but a list reads as none. */
export function parseList<S extends Schema>(
  schema: S,
  value: unknown,
  what: string,
  max = MAX_ITEMS,
): v.InferOutput<S>[] {
  return parseRecord(listOf(schema, max), value, `${what} list`) ?? [];
}

/** The object without the fields whose value is absent (so a merge leaves those fields alone). */
export const withoutAbsent = <T extends object>(record: T): T =>
  Object.fromEntries(Object.entries(record).filter(([, value]) => value !== undefined)) as T;

/**
 * A handler of a realtime event that reads the payload through the schema first: a payload that
 * fails is dropped, so nothing of it reaches a store.
 */
export const onChecked =
  <S extends Schema>(what: string, schema: S, apply: (payload: v.InferOutput<S>) => unknown) =>
  (payload: unknown): unknown => {
    const checked = parseRecord(schema, payload, what);
    return checked === undefined ? undefined : apply(checked);
  };
