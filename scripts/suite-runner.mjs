// Runs test suites, each under a deadline of its own, and prints each suite's
// duration, the total and a closing "suites: N passed, N failed" line. Exits 0
// only when every suite passed.
//
//   node scripts/suite-runner.mjs [--jobs N] [--started-at MS] NAME DEADLINE LANE COMMAND ...
//
// Each suite is four arguments: its name, its deadline ("90s", "20m"), its lane
// and a bash command. Up to N suites run at once (BRIVAN_TEST_JOBS, else half the
// cores this process may use, at least one); suites of one lane never run at the
// same time ("-" is no lane). A suite runs in a process group of its own and
// carries a marker in its environment: when it passes its deadline, its group and
// every process with its marker (including those that left the group) are ended
// and the suite fails. Whatever a suite leaves running when it ends is stopped too.
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { readFileSync, readdirSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { pathToFileURL } from 'node:url';

const GRACE_MS = 10000;
const EXCERPT_LINES = 30;
// Lines that name what failed, in the reporters the suites use (Vitest, node:test, CTest, Playwright).
const FAILURE_LINE =
  /\bFAIL\b|FAILED|\d+ failed\b|✗|×|^\s*not ok\b|\bError\b|AssertionError|Expected|Received|Timed out|\(Failed\)/;

// The lines of a failed suite's output worth reading first: those naming failures, or else its end.
export function failureExcerpt(text, max = EXCERPT_LINES) {
  // eslint-disable-next-line no-control-regex
  const lines = text.replace(/\x1b\[[0-9;]*m/g, '').split('\n');
  const named = lines.filter((line) => FAILURE_LINE.test(line));
  const picked = named.length > 0 ? named : lines.filter((line) => line.trim() !== '');
  return picked.slice(-max);
}
const MARKER = 'BRIVAN_SUITE_RUN';

export function parseDeadline(text) {
  const match = /^(\d+)(s|m)?$/.exec(String(text));
  if (!match)
    throw new Error(`a deadline is a number of seconds or minutes ("90s", "20m"), not "${text}"`);
  return Number(match[1]) * (match[2] === 'm' ? 60000 : 1000);
}

export function formatDuration(ms) {
  const seconds = Math.round(ms / 1000);
  if (seconds < 60) return `${seconds}s`;
  return `${Math.floor(seconds / 60)}m ${String(seconds % 60).padStart(2, '0')}s`;
}

function parseArguments(args) {
  let jobs =
    Number(process.env.BRIVAN_TEST_JOBS) || Math.max(1, Math.floor(availableParallelism() / 2));
  let startedAt = null;
  const rest = [...args];
  while (rest[0]?.startsWith('--')) {
    const flag = rest.shift();
    if (flag === '--jobs') jobs = Math.max(1, Number(rest.shift()) || 1);
    else if (flag === '--started-at') startedAt = Number(rest.shift());
    else throw new Error(`unknown option ${flag}`);
  }
  if (rest.length === 0 || rest.length % 4 !== 0) {
    throw new Error('each suite is four arguments: name, deadline, lane, command');
  }
  const suites = [];
  for (let i = 0; i < rest.length; i += 4) {
    const [name, deadline, lane, command] = rest.slice(i, i + 4);
    suites.push({
      name,
      deadline,
      deadlineMs: parseDeadline(deadline),
      lane: lane === '-' ? null : lane,
      command,
    });
  }
  return { jobs, startedAt, suites };
}

// Processes of this machine whose environment holds the suite's marker.
function markedProcesses(marker) {
  const wanted = `${MARKER}=${marker}`;
  const found = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name) || Number(name) === process.pid) continue;
    try {
      if (readFileSync(`/proc/${name}/environ`, 'latin1').split('\0').includes(wanted)) {
        const command = readFileSync(`/proc/${name}/cmdline`, 'latin1')
          .split('\0')
          .join(' ')
          .trim();
        found.push({ pid: Number(name), command });
      }
    } catch {
      /* gone meanwhile, or not ours to read */
    }
  }
  return found;
}

function signal(pid, name) {
  try {
    process.kill(pid, name);
  } catch {
    /* already gone */
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Ends the suite's process group and every process with its marker: SIGTERM,
// then SIGKILL for what is left after the grace period. Answers what was found.
async function endSuiteProcesses(run, graceMs) {
  const found = markedProcesses(run.marker);
  signal(-run.child.pid, 'SIGTERM');
  for (const { pid } of found) signal(pid, 'SIGTERM');
  const end = Date.now() + graceMs;
  while (Date.now() < end && markedProcesses(run.marker).length > 0) await sleep(100);
  signal(-run.child.pid, 'SIGKILL');
  for (const { pid } of markedProcesses(run.marker)) signal(pid, 'SIGKILL');
  return found;
}

function startSuite(suite, { live, runId, index }) {
  const marker = `${runId}-${index}`;
  const env = { ...process.env, [MARKER]: marker };
  // A suite is a run of its own, also when this runner runs inside a test.
  delete env.NODE_TEST_CONTEXT;
  const child = spawn('bash', ['-c', suite.command], {
    detached: true, // a process group of its own
    stdio: ['ignore', 'pipe', 'pipe'],
    env,
  });
  const closed = new Promise((r) => child.once('close', r));
  const run = {
    suite,
    child,
    marker,
    started: Date.now(),
    output: [],
    timedOut: false,
  };
  const keep = (chunk) => {
    if (live) process.stdout.write(chunk);
    run.output.push(chunk);
  };
  child.stdout.on('data', keep);
  child.stderr.on('data', keep);
  if (live) process.stdout.write(`\n::: ${suite.name} (deadline ${suite.deadline})\n`);

  run.done = new Promise((resolve) => {
    const timer = setTimeout(async () => {
      run.timedOut = true;
      await endSuiteProcesses(run, GRACE_MS);
    }, suite.deadlineMs);
    child.once('error', (error) => {
      clearTimeout(timer);
      resolve({ code: null, error });
    });
    child.once('exit', async (code, exitSignal) => {
      clearTimeout(timer);
      // Whatever it left behind goes too, before its pipes are waited for.
      const leftovers = run.timedOut ? [] : await endSuiteProcesses(run, 2000);
      await Promise.race([closed, sleep(5000)]);
      resolve({ code, signal: exitSignal, leftovers });
    });
  });
  return run;
}

const outputOf = (run) => Buffer.concat(run.output.map((c) => Buffer.from(c))).toString();

function verdict(run, result) {
  const took = formatDuration(run.ended - run.started);
  if (run.timedOut) {
    return {
      passed: false,
      line: `FAILED  ${took.padStart(7)}  ${run.suite.name}: ran past its deadline of ${run.suite.deadline}; its processes were ended`,
    };
  }
  if (result.error) {
    return {
      passed: false,
      line: `FAILED  ${took.padStart(7)}  ${run.suite.name}: ${result.error.message}`,
    };
  }
  if (result.code !== 0) {
    const how = result.signal ? `ended by ${result.signal}` : `exit code ${result.code}`;
    return {
      passed: false,
      line: `FAILED  ${took.padStart(7)}  ${run.suite.name}: ${how}`,
    };
  }
  return {
    passed: true,
    line: `passed  ${took.padStart(7)}  ${run.suite.name}`,
  };
}

export async function runSuites(args) {
  const { jobs, startedAt, suites } = parseArguments(args);
  const live = jobs === 1;
  const runId = `${process.pid}-${randomBytes(4).toString('hex')}`;
  const began = Date.now();
  const pending = suites.map((suite, index) => ({ suite, index }));
  const running = new Set();
  const results = new Array(suites.length);

  let stopping = false;
  const stopAll = async (signalName) => {
    stopping = true;
    process.stdout.write(`\nstopped by ${signalName}: ending the running suites\n`);
    await Promise.all([...running].map((run) => endSuiteProcesses(run, 3000)));
    process.exit(signalName === 'SIGINT' ? 130 : 143);
  };
  for (const name of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.once(name, () => stopAll(name));

  await new Promise((allDone) => {
    const schedule = () => {
      if (pending.length === 0 && running.size === 0) return allDone();
      const busy = new Set([...running].map((r) => r.suite.lane).filter(Boolean));
      while (running.size < jobs) {
        const next = pending.findIndex(({ suite }) => !suite.lane || !busy.has(suite.lane));
        if (next < 0) break;
        const [{ suite, index }] = pending.splice(next, 1);
        if (suite.lane) busy.add(suite.lane);
        const run = startSuite(suite, { live, runId, index });
        running.add(run);
        run.done.then((result) => {
          if (stopping) return;
          run.ended = Date.now();
          running.delete(run);
          const { passed, line } = verdict(run, result);
          if (!live) process.stdout.write(`\n::: ${suite.name}\n${outputOf(run)}`);
          if (result.leftovers?.length) {
            const names = result.leftovers.map((p) => p.command.split(' ')[0]).join(', ');
            process.stdout.write(
              `::: ${suite.name} left ${result.leftovers.length} process(es) running (${names}); they were stopped\n`,
            );
          }
          process.stdout.write(`::: ${line}\n`);
          results[index] = {
            passed,
            line,
            output: passed ? null : outputOf(run),
          };
          schedule();
        });
      }
    };
    schedule();
  });

  const failed = results.filter((r) => !r.passed).length;
  // A log is often read from its end: repeat what each failed suite said about its failures here.
  for (const [index, r] of results.entries()) {
    if (r.passed) continue;
    process.stdout.write(`\n::: what failed in ${suites[index].name}:\n`);
    for (const text of failureExcerpt(r.output)) process.stdout.write(`  ${text}\n`);
  }
  process.stdout.write('\n');
  for (const r of results) process.stdout.write(`${r.line}\n`);
  process.stdout.write(`suites took ${formatDuration(Date.now() - began)}`);
  if (startedAt) process.stdout.write(`; the whole run ${formatDuration(Date.now() - startedAt)}`);
  process.stdout.write(`\nsuites: ${results.length - failed} passed, ${failed} failed\n`);
  return failed === 0 ? 0 : 1;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  runSuites(process.argv.slice(2)).then(
    (code) => process.exit(code),
    (error) => {
      process.stderr.write(`suite runner: ${error.message}\n`);
      process.exit(2);
    },
  );
}
