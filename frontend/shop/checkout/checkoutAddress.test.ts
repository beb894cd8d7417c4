import { afterEach, describe, expect, test, vi } from 'vitest';
import { checkoutAddress } from './checkoutAddress';

const ORIGIN = 'https://pay.brivan.test';

describe('checkout addresses', () => {
  test.each([
    ['https://pay.brivan.test/checkout/c1', 'https://pay.brivan.test/checkout/c1'],
    [
      'https://pay.brivan.test/checkout/c1?lang=tr#top',
      'https://pay.brivan.test/checkout/c1?lang=tr#top',
    ],
    ['https://PAY.brivan.test:443/checkout/c1', 'https://pay.brivan.test/checkout/c1'],
    ['/checkout/c1', null],
    ['//pay.brivan.test/checkout/c1', null],
    ['checkout/c1', null],
    ['http://pay.brivan.test/checkout/c1', null],
    ['https://pay.brivan.test:8443/checkout/c1', null],
    ['https://pay.brivan.test.evil.example/checkout/c1', null],
    ['https://evil.example/?next=https://pay.brivan.test/', null],
    ['https://user:secret@pay.brivan.test/checkout/c1', null],
    ['javascript:alert(1)//https://pay.brivan.test', null],
    ['data:text/html,<p>pay</p>', null],
    [' https://pay.brivan.test/checkout/c1', null],
    ['', null],
    [undefined, null],
    [42, null],
  ])('%j opens as %j', (value, expected) => {
    expect(checkoutAddress(value, ORIGIN)).toBe(expected);
  });

  test('by default only the configured payment origin counts', () => {
    expect(checkoutAddress('http://127.0.0.1:8787/checkout/c1')).toBe(
      'http://127.0.0.1:8787/checkout/c1',
    );
    expect(checkoutAddress('http://localhost:8787/checkout/c1')).toBeNull();
  });
});

describe('in the host', () => {
  afterEach(() => {
    vi.resetModules();
  });

  test.each([
    ['opens through the desktop opener', () => Promise.resolve(null), true],
    ['reports an opener failure', () => Promise.reject(new Error('failed to open')), false],
  ])('%s', async (_name, answer, opened) => {
    const invoke = vi.fn(answer);
    window.__BRIVAN_IPC__ = { label: 'main', invoke, listen: vi.fn(), channel: vi.fn() };
    vi.resetModules();
    const { openCheckoutPage } = await import('./openCheckout');
    const open = vi.spyOn(window, 'open');
    await expect(openCheckoutPage('http://127.0.0.1:8787/checkout/c1')).resolves.toBe(opened);
    expect(invoke).toHaveBeenCalledWith('plugin:opener|open_url', {
      url: 'http://127.0.0.1:8787/checkout/c1',
    });
    expect(open).not.toHaveBeenCalled();
  });
});
