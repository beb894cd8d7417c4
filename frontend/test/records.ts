import { expect } from 'vitest';

/**
 * Asserts that a checked record exists and that each field the expectation names matches it; a
 * field expected as undefined must be absent or undefined.
 */
export function expectFields(record: unknown, expected: Record<string, unknown>): void {
  expect(record).toBeTypeOf('object');
  const fields = record as Record<string, unknown>;
  const named = Object.fromEntries(Object.keys(expected).map((key) => [key, fields[key]]));
  expect(named).toMatchObject(expected);
}
