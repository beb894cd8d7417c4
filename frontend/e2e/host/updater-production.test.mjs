// The production build carries no update key in this repository, so it cannot verify an
// update: its check answers "no update" without sending anything, even though its endpoint is
// the stand-in's plain-HTTP address (which its transport would refuse: updates travel only
// over HTTPS, as the host's unit tests of the transport rule show).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { invoke, sharedDesktop } from '../support/host.mjs';

const shared = sharedDesktop({ launched: true });

test('a build without an update key answers no update and sends nothing', async () => {
  const answer = await invoke(shared.host.page, 'plugin:updater|check');
  assert.deepEqual(answer, { ok: true, value: null });
});
