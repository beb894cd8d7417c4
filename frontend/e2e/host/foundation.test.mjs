// The real host serves the embedded front end under its own scheme with the
// content security policy in every document.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { repoRoot, sharedDesktop } from '../support/host.mjs';

const dist = join(repoRoot, 'frontend/dist');
const shared = sharedDesktop({ launched: true });

function bundleScriptHashes() {
  const hashes = [];
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (entry.name.endsWith('.js')) {
        hashes.push(`'sha256-${createHash('sha256').update(readFileSync(path)).digest('base64')}'`);
      }
    }
  };
  walk(dist);
  return hashes.sort();
}

function xhr(page, path) {
  return page.evaluate(
    (p) =>
      new Promise((resolve) => {
        const r = new XMLHttpRequest();
        r.open('GET', p);
        r.onload = () =>
          resolve({
            status: r.status,
            type: r.getResponseHeader('content-type'),
            text: r.responseText,
          });
        r.onerror = () => resolve({ status: -1 });
        r.send();
      }),
    path,
  );
}

test('the page comes from the app scheme with one hash per bundled script', async () => {
  assert.equal(await shared.host.page.evaluate(() => location.origin), 'app://localhost');
  const policy = await shared.host.page.evaluate(
    () =>
      document.head.firstElementChild?.getAttribute('http-equiv') === 'Content-Security-Policy' &&
      document.head.firstElementChild.getAttribute('content'),
  );
  assert.ok(policy, 'the policy is the first element of the head');
  const scriptSrc = policy.split('; ').find((d) => d.startsWith('script-src '));
  const listed = scriptSrc
    .split(' ')
    .filter((s) => s.startsWith("'sha256-"))
    .sort();
  assert.deepEqual(listed, bundleScriptHashes());
  assert.equal(
    policy
      .split('; ')
      .find((d) => d.startsWith('style-src '))
      .includes('sha256-'),
    false,
  );
});

test('paths outside the table are answered with the boot document', async () => {
  const boot = readFileSync(join(dist, 'index.html'), 'utf8');
  const marker = boot.match(/<script type="module"[^>]*src="([^"]+)"/)[1];
  for (const path of ['/settings', '/', '/%2e%2e/%2e%2e/etc/passwd', '/assets%2F..%2Findex.html']) {
    const res = await xhr(shared.host.page, path);
    assert.equal(res.status, 200, path);
    assert.ok(res.text.includes(marker), `${path} answers the boot document`);
    assert.ok(
      res.text.includes('http-equiv="Content-Security-Policy"'),
      `${path} carries the policy`,
    );
  }
  const script = await xhr(shared.host.page, marker);
  assert.match(script.type, /javascript/);
});

test('images load from the content host and not from unlisted hosts', async () => {
  const result = await shared.host.page.evaluate(async () => {
    const load = (src) =>
      new Promise((resolve) => {
        const img = new Image();
        let violated = false;
        const onViolation = (e) => {
          if (e.blockedURI.startsWith(src.slice(0, 20))) violated = true;
        };
        document.addEventListener('securitypolicyviolation', onViolation);
        img.onload = () => resolve('loaded');
        img.onerror = () =>
          setTimeout(() => resolve(violated ? 'refused by policy' : 'failed'), 50);
        img.src = src;
      });
    return {
      content: await load('http://localhost:8787/uploads/probe.png'),
      unlisted: await load('http://127.0.0.2:8787/uploads/probe.png'),
    };
  });
  assert.deepEqual(result, { content: 'loaded', unlisted: 'refused by policy' });
});
