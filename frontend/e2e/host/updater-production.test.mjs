// The production build of the host refuses update traffic over plain HTTP, even
// to loopback: its settings allow no insecure endpoint.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { invoke, sharedDesktop } from '../support/host.mjs';

const shared = sharedDesktop({ launched: true });

test('a check over plain HTTP is refused before anything is sent', async () => {
  const answer = await invoke(shared.host.page, 'plugin:updater|check');
  assert.equal(answer.ok, false);
  assert.match(
    answer.error,
    /^refused http:\/\/127\.0\.0\.1:\d+\/api\/v1\/updates\/check: updates travel only over HTTPS$/,
  );
});
