// Every bench reports its steps through `progress`: a step that takes longer than its
// deadline ends the bench with what it was waiting for, and a non-zero status, so a bench
// that stalls (a page that never answers, a capture that never starts) never holds a run
// forever.
//   BENCH_STEP_DEADLINE_S   seconds one step may take (each bench gives its own default)
import { processTree } from './bench_memory.mjs';

/** The exit status of a bench that ran past a step's deadline. */
export const PAST_DEADLINE = 3;

/**
 * A logger for `name`'s progress lines (to stderr) whose every line starts a step with a
 * deadline of `stepSeconds`. `waitingFor` names a step without printing it.
 */
export function benchProgress(name, { stepSeconds = 300 } = {}) {
  const limit = Number(process.env.BENCH_STEP_DEADLINE_S) || stepSeconds;
  let step = 'the start';
  let timer = null;
  const expire = () => {
    process.stderr.write(
      `${name}: past its deadline: no progress for ${limit} s while waiting for ${step}\n`,
    );
    // Whatever the bench started (desktops, browsers, the host, servers) goes with it.
    for (const pid of processTree(process.pid).slice(1).reverse()) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        /* already gone */
      }
    }
    process.exit(PAST_DEADLINE);
  };
  const waitingFor = (what) => {
    step = what;
    clearTimeout(timer);
    timer = setTimeout(expire, limit * 1000);
    // A bench whose work is over exits; the deadline only ends one that is still waiting.
    timer.unref();
  };
  const log = (text) => {
    process.stderr.write(`${name}: ${text}\n`);
    waitingFor(text);
  };
  waitingFor('the start');
  return { log, waitingFor, limitSeconds: limit };
}
