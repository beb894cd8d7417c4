// The production build of the host refuses update traffic over plain HTTP, even
// to loopback: its settings allow no insecure endpoint.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { invoke, launchHost, startDesktop } from '../support/host.mjs';

let desktop;
let host;

before(async () => {
  desktop = await startDesktop();
  host = await launchHost({ desktop });
});

after(async () => {
  await host?.stop();
  await desktop?.stop();
});

test('a check over plain HTTP is refused before anything is sent', async () => {
  const answer = await invoke(host.page, 'plugin:updater|check');
  assert.equal(answer.ok, false);
  assert.match(
    answer.error,
    /^refused http:\/\/127\.0\.0\.1:\d+\/api\/v1\/updates\/check: updates travel only over HTTPS$/,
  );
});
