/**
 * An address as the account panel shows it while hidden: the first character, at least three
 * dots (one per further character before the at sign), then the at sign and the domain. Text
 * without an at sign, or with nothing after it, is shown as it is.
 */
export function maskEmail(email: string): string {
  const at = email.indexOf('@');
  if (at < 0 || at === email.length - 1) return email;
  const name = email.slice(0, at);
  const dots = '•'.repeat(Math.max(3, Array.from(name).length - 1));
  return `${Array.from(name)[0] ?? ''}${dots}${email.slice(at)}`;
}
