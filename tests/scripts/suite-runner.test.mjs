// The suite runner of scripts/test: deadlines that end a hanging suite with all
// its processes, the verdict of each suite, lanes, and a runner that is stopped.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { failureExcerpt, formatDuration, parseDeadline } from '../../scripts/suite-runner.mjs';

const runner = resolve(dirname(fileURLToPath(import.meta.url)), '../../scripts/suite-runner.mjs');
const scratch = mkdtempSync(join(tmpdir(), 'brivan-suite-runner-test-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

// Runs the runner on suites given as [name, deadline, lane, command].
function run(jobs, suites, { onStart } = {}) {
  const args = ['--jobs', String(jobs), ...suites.flat()];
  return new Promise((resolveRun) => {
    const child = spawn(process.execPath, [runner, ...args], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let output = '';
    child.stdout.on('data', (d) => (output += d));
    child.stderr.on('data', (d) => (output += d));
    onStart?.(child, () => output);
    child.on('close', (code) => resolveRun({ code, output }));
  });
}

// Processes whose command line holds `text`, this one aside.
function processesWith(text) {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name) && Number(name) !== process.pid)
    .flatMap((pid) => {
      try {
        const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ');
        return command.includes(text) ? [`${pid} ${command}`] : [];
      } catch {
        return [];
      }
    });
}

// A node test file that waits forever, with a child that leaves the suite's
// process group (as browsers do); both carry `tag` in their command line.
function hangingTestFile(tag) {
  const file = join(scratch, `${tag}.test.mjs`);
  writeFileSync(
    file,
    `import { test } from 'node:test';
import { spawn } from 'node:child_process';
test('waits forever', async () => {
  spawn(process.execPath, ['-e', 'setInterval(() => {}, 1000)', '${tag}-escaped'], { detached: true, stdio: 'ignore' });
  await new Promise(() => setInterval(() => {}, 1000));
});
`,
  );
  return file;
}

const until = async (check) => {
  while (!check()) await new Promise((r) => setTimeout(r, 50));
};

test('deadlines and durations read and print as people write them', () => {
  assert.deepEqual(['90s', '20m', '45'].map(parseDeadline), [90000, 1200000, 45000]);
  assert.throws(() => parseDeadline('soon'), /a deadline is a number of seconds or minutes/);
  assert.deepEqual([4400, 61000, 2705000].map(formatDuration), ['4s', '1m 01s', '45m 05s']);
});

test('a failed suite is summed up by the lines that name its failures, or else by its end', () => {
  const vitest = [
    ' ✓ shell/App.test.tsx (3 tests) 120ms',
    ' \x1b[31m×\x1b[39m session/ForgotPasswordPage.test.tsx > password reset > counts down',
    ' FAIL  session/ForgotPasswordPage.test.tsx > password reset > counts down',
    'AssertionError: expected 58 to be 59',
    ' Test Files  1 failed | 60 passed (61)',
  ].join('\n');
  assert.deepEqual(failureExcerpt(vitest), [
    ' × session/ForgotPasswordPage.test.tsx > password reset > counts down',
    ' FAIL  session/ForgotPasswordPage.test.tsx > password reset > counts down',
    'AssertionError: expected 58 to be 59',
    ' Test Files  1 failed | 60 passed (61)',
  ]);
  assert.deepEqual(failureExcerpt('one\ntwo\n\nthree\n', 2), ['two', 'three']);
});

test('a hanging suite is ended at its deadline with its processes and fails; the others run on', async () => {
  const tag = `hang-${process.pid}-${Date.now()}`;
  const file = hangingTestFile(tag);
  const { code, output } = await run(1, [
    ['passes', '1m', '-', 'echo fine'],
    ['hangs', '2s', '-', `node --test ${file}`],
    ['fails', '1m', '-', 'echo broken >&2; exit 3'],
  ]);
  assert.equal(code, 1, output);
  assert.match(output, /^passed +\d+s {2}passes$/m);
  assert.match(
    output,
    /^FAILED +\d+s {2}hangs: ran past its deadline of 2s; its processes were ended$/m,
  );
  assert.match(output, /^FAILED +\d+s {2}fails: exit code 3$/m);
  assert.match(output, /broken/);
  // What failed is repeated near the end, where a log cut to its tail still shows it.
  assert.match(output, /::: what failed in fails:\n {2}broken\n[\s\S]*suites: 1 passed/);
  assert.match(output, /^suites took \d+s$/m);
  assert.match(output, /\nsuites: 1 passed, 2 failed\n$/);
  assert.deepEqual(processesWith(tag), [], 'nothing of the hanging suite is left');
});

test('what a passing suite leaves running is stopped and named', async () => {
  const tag = `leftover-${process.pid}-${Date.now()}`;
  const ready = join(scratch, `${tag}.ready`);
  const keepRunning =
    'require("fs").writeFileSync(process.argv[1], ""); setInterval(() => {}, 1000)';
  // Waits until the process is up, so that it is found under its own name.
  const command = `setsid node -e '${keepRunning}' ${ready} ${tag} </dev/null >/dev/null 2>&1 &
    until [ -e ${ready} ]; do sleep 0.05; done; echo started`;
  const { code, output } = await run(1, [['leaves one', '1m', '-', command]]);
  assert.equal(code, 0, output);
  assert.match(output, /::: leaves one left 1 process\(es\) running \(node\); they were stopped/);
  assert.deepEqual(processesWith(tag), []);
});

test('suites of one lane run one after another, in the order given', async () => {
  const log = join(scratch, 'lane.log');
  const step = (name) => `echo ${name} start >>${log}; sleep 0.3; echo ${name} end >>${log}`;
  const { code, output } = await run(3, [
    ['first', '1m', 'shared', step('first')],
    ['second', '1m', 'shared', step('second')],
    ['third', '1m', 'shared', step('third')],
  ]);
  assert.equal(code, 0, output);
  assert.deepEqual(readFileSync(log, 'utf8').trim().split('\n'), [
    'first start',
    'first end',
    'second start',
    'second end',
    'third start',
    'third end',
  ]);
  assert.match(output, /\nsuites: 3 passed, 0 failed\n$/);
});

test('a runner that is stopped ends the running suites first', async () => {
  const tag = `stopped-${process.pid}-${Date.now()}`;
  const file = hangingTestFile(tag);
  const { code, output } = await run(1, [['hangs', '10m', '-', `node --test ${file}`]], {
    onStart: (child, output) =>
      until(
        () => output().includes('deadline 10m') && processesWith(`${tag}-escaped`).length > 0,
      ).then(() => child.kill('SIGTERM')),
  });
  assert.equal(code, 143, output);
  assert.match(output, /stopped by SIGTERM: ending the running suites/);
  assert.deepEqual(processesWith(tag), []);
});

test('a suite given without all four parts is refused before anything runs', async () => {
  const { code, output } = await run(1, [['only', '1m', '-']]);
  assert.equal(code, 2);
  assert.match(output, /each suite is four arguments: name, deadline, lane, command/);
});
