// Child processes of the end-to-end helpers. Every process a helper starts goes
// through `startProcess`, so that a helper failing half-way can stop what it
// started, and whatever is still running when the test process ends is killed
// with it: no desktop, host or server outlives the test file that started it.
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';

const running = new Set();

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** spawn(), remembered until the process has exited. */
export function startProcess(command, args = [], options = {}) {
  const child = spawn(command, args, options);
  running.add(child);
  child.exited = new Promise((resolve) => {
    child.once('exit', (code, signal) => {
      running.delete(child);
      resolve({ code, signal });
    });
    // A command that cannot be started at all never exits.
    child.once('error', (error) => {
      if (child.pid === undefined) {
        running.delete(child);
        resolve({ code: null, signal: null, error });
      }
    });
  });
  return child;
}

const alive = (child) =>
  child.exitCode === null && child.signalCode === null && child.pid !== undefined;

/** Ends a process: SIGTERM, then SIGKILL after `graceMs`. Resolves once it has exited; never rejects. */
export async function stopProcess(child, { graceMs = 5000 } = {}) {
  if (!child || !alive(child)) return;
  const exited = child.exited ?? new Promise((r) => child.once('exit', r));
  try {
    child.kill('SIGTERM');
  } catch {
    /* already gone */
  }
  let timer;
  const late = new Promise((r) => (timer = setTimeout(r, graceMs, 'late')));
  const outcome = await Promise.race([exited, late]);
  clearTimeout(timer);
  if (outcome !== 'late') return;
  try {
    child.kill('SIGKILL');
  } catch {
    /* already gone */
  }
  await exited;
}

/** Stops processes in the reverse order of their start. */
export async function stopProcesses(children, options) {
  for (const child of [...children].reverse()) await stopProcess(child, options);
}

/** The processes started here that are still running. */
export const runningProcesses = () => [...running].filter(alive);

// The last resort: a test process that ends, however it ends, takes its children along.
function killAll() {
  for (const child of running) {
    try {
      child.kill('SIGKILL');
    } catch {
      /* already gone */
    }
  }
}
process.on('exit', killAll);
// A signal ends the process without its exit handlers: kill the children first,
// then let the signal do what it would have done (unless someone else handles it).
for (const name of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(name, function onSignal() {
    killAll();
    if (process.listenerCount(name) === 1) {
      process.removeListener(name, onSignal);
      process.kill(process.pid, name);
    }
  });
}

/**
 * Polls `check` until it answers a truthy value; fails after `timeout` ms with a
 * text naming `what` (and the last error the check threw). `giveUpIf` may answer
 * a reason to stop waiting at once (the process that should answer has exited).
 */
export async function waitFor(
  check,
  { timeout = 15000, interval = 50, what = 'condition', giveUpIf = () => null } = {},
) {
  const end = Date.now() + timeout;
  let lastError;
  while (Date.now() < end) {
    const reason = giveUpIf();
    if (reason) throw new Error(reason);
    try {
      const value = await check();
      if (value) return value;
    } catch (e) {
      lastError = e;
    }
    await sleep(interval);
  }
  throw new Error(
    `timed out after ${Math.round(timeout / 1000)} s waiting for ${what}${lastError ? `: ${lastError.message}` : ''}`,
  );
}

/** Runs a short command to its end; resolves to its exit code (null when it could not start). */
export function runQuietly(command, args, options = {}) {
  return new Promise((resolve) => {
    const child = startProcess(command, args, { stdio: 'ignore', ...options });
    child.exited.then(({ code }) => resolve(code));
  });
}

/** Processes of the machine whose command line holds `text` (this one aside), as "pid command". */
export function processesMatching(text) {
  const found = [];
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    if (Number(pid) === process.pid) continue;
    let command;
    try {
      command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ').trim();
    } catch {
      continue; // gone meanwhile
    }
    if (command.includes(text)) found.push(`${pid} ${command}`);
  }
  return found;
}

/** Processes whose parent is `parent`, as "pid command". */
export function childrenOf(parent = process.pid) {
  const found = [];
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      // The command sits in parentheses and may hold any character; the fields follow it.
      const [, ppid] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(ppid) === parent)
        found.push(`${pid} ${stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'))}`);
    } catch {
      /* gone meanwhile */
    }
  }
  return found;
}
