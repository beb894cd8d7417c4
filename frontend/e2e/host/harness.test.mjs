// The desktop and host helpers stop what they started when a start fails part-way,
// within their deadlines, and the error names the step that did not come up.
import assert from 'node:assert/strict';
import { chmodSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { launchHost, startDesktop } from '../support/host.mjs';
import { childrenOf, processesMatching, runningProcesses } from '../support/processes.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'brivan-harness-test-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

// An executable script whose path (and so its command line) is unique to this run.
function fakeCommand(name, body) {
  const path = join(scratch, `${name}-${process.pid}`);
  writeFileSync(path, `#!/usr/bin/env node\n${body}\n`);
  chmodSync(path, 0o755);
  return path;
}

function assertNothingLeft(marker) {
  assert.deepEqual(processesMatching(marker), [], 'no process of the fake command is left');
  assert.deepEqual(childrenOf(process.pid), [], 'no child of this test process is left');
  assert.deepEqual(runningProcesses(), []);
}

// The test's own timeout is far below what a hang would take.
test(
  'a window manager that never comes up fails the start and leaves nothing behind',
  {
    timeout: 60000,
  },
  async () => {
    const fakeWm = fakeCommand('never-a-window-manager', 'setInterval(() => {}, 1000);');
    await assert.rejects(startDesktop({ windowManager: [fakeWm], stepTimeout: 2000 }), {
      message: `the test desktop did not start: the window manager (${fakeWm}) did not come up, tried twice: not ready after 2 s`,
    });
    assertNothingLeft(fakeWm);
  },
);

const fakeDesktop = () => ({ env: { ...process.env }, home: scratch });

test(
  'a host whose page never comes up is stopped at its deadline',
  { timeout: 30000 },
  async () => {
    const fakeHost = fakeCommand('never-a-page', 'setInterval(() => {}, 1000);');
    await assert.rejects(launchHost({ desktop: fakeDesktop(), binary: fakeHost, timeout: 2000 }), {
      message: /^the host did not start: timed out after 2 s waiting for the host page: /,
    });
    assertNothingLeft(fakeHost);
  },
);

test(
  'a host that exits at once fails its start without waiting out the deadline',
  {
    timeout: 30000,
  },
  async () => {
    const fakeHost = fakeCommand(
      'exits-at-once',
      "process.stderr.write('cannot start\\n'); process.exit(3);",
    );
    await assert.rejects(
      launchHost({ desktop: fakeDesktop(), binary: fakeHost, timeout: 600000 }),
      {
        message: 'the host did not start: it exited (code 3): cannot start\n',
      },
    );
    assertNothingLeft(fakeHost);
  },
);
