import { describe, expect, it } from 'vitest';
import { isValidEmail, isValidPassword, isValidUsername } from './validation';

describe('form rules', () => {
  it.each([
    ['demo@brivan.test', true],
    ['a@b.co', true],
    ['first.last+tag@sub.example.org', true],
    ['no-at-sign.test', false],
    ['two@@brivan.test', false],
    ['space in@brivan.test', false],
    ['nodot@brivan', false],
    ['@brivan.test', false],
    ['', false],
  ])('email %j → %s', (value, valid) => expect(isValidEmail(value)).toBe(valid));

  it.each([
    ['abc', true],
    ['a'.repeat(32), true],
    ['Pro_Gamer_42', true],
    ['ab', false],
    ['a'.repeat(33), false],
    ['with-dash', false],
    ['with space', false],
    ['ünï', false],
  ])('username %j → %s', (value, valid) => expect(isValidUsername(value)).toBe(valid));

  it.each([
    ['abcdefg1', false],
    ['ABCDEFG1', true],
    ['Abcdefg1', true],
    ['Abcdef1', false],
    ['Abcdefgh', false],
    ['12345678', false],
  ])('password %j → %s', (value, valid) => expect(isValidPassword(value)).toBe(valid));
});
