// Checks of request bodies: a wrong field ends the request with 400 and a message
// that names the field.
import { fail } from './errors.mjs';

const bad = (message) => fail(400, message, 'BAD_REQUEST');

/** The body as an object; none counts as empty when `optional`. */
export function objectBody(request, { optional = false } = {}) {
  const body = request.body;
  if (body === undefined || body === null) {
    if (optional) return {};
    bad('A JSON object body is required');
  }
  if (typeof body !== 'object' || Array.isArray(body)) bad('The body must be a JSON object');
  return body;
}

const has = (body, key) => Object.prototype.hasOwnProperty.call(body, key);

/** A text field, trimmed; `required` refuses a blank one, `nullable` accepts null. */
export function textField(body, key, { max, required = false, nullable = false } = {}) {
  if (!has(body, key) || body[key] === undefined) {
    if (required) bad(`${key} is required`);
    return undefined;
  }
  const value = body[key];
  if (value === null) {
    if (nullable && !required) return null;
    bad(`${key} must be text`);
  }
  if (typeof value !== 'string') bad(`${key} must be text`);
  const trimmed = value.trim();
  if (required && trimmed === '') bad(`${key} is required`);
  if (max !== undefined && trimmed.length > max) bad(`${key} must be at most ${max} characters`);
  return trimmed;
}

/**
 * An optional text that can be cleared: undefined when the body leaves it out, null when it is
 * null or blank, else the trimmed text.
 */
export function clearableText(body, key, { max } = {}) {
  const value = textField(body, key, { max, nullable: true });
  return value === '' ? null : value;
}

/** A whole number within [min, max]; `nullable` accepts null. */
export function intField(body, key, { min, max, nullable = false, required = false } = {}) {
  if (!has(body, key) || body[key] === undefined) {
    if (required) bad(`${key} is required`);
    return undefined;
  }
  const value = body[key];
  if (value === null && nullable) return null;
  if (!Number.isInteger(value) || (min !== undefined && value < min) || (max !== undefined && value > max)) {
    bad(`${key} must be a whole number${min !== undefined ? ` from ${min}` : ''}${max !== undefined ? ` to ${max}` : ''}`);
  }
  return value;
}

export function boolField(body, key) {
  if (!has(body, key) || body[key] === undefined) return undefined;
  if (typeof body[key] !== 'boolean') bad(`${key} must be true or false`);
  return body[key];
}

/** One of the listed values. */
export function choiceField(body, key, choices, { required = false } = {}) {
  if (!has(body, key) || body[key] === undefined) {
    if (required) bad(`${key} is required`);
    return undefined;
  }
  if (!choices.includes(body[key])) bad(`${key} must be one of ${choices.join(', ')}`);
  return body[key];
}

/** A list of objects. */
export function listField(body, key, { required = false } = {}) {
  if (!has(body, key) || body[key] === undefined) {
    if (required) bad(`${key} is required`);
    return undefined;
  }
  if (!Array.isArray(body[key]) || body[key].some((item) => typeof item !== 'object' || item === null || Array.isArray(item))) {
    bad(`${key} must be a list of objects`);
  }
  return body[key];
}

export { has, bad };
