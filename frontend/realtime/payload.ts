// Readers of the fields of a server event's payload, which may be of any shape.

export type Payload = Record<string, unknown>;

/** The value as a record of fields, when it is an object and not an array. */
export const record = (value: unknown): Payload | undefined =>
  typeof value === 'object' && value !== null && !Array.isArray(value)
    ? (value as Payload)
    : undefined;

/** The value when it is text that is not empty. */
export const text = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;
