// CPU time of a whole process tree over a window of time, read from /proc.
//
// Every process of the tree is read at the start and at the end of the window
// (utime + stime of /proc/<pid>/stat, in clock ticks). A process that starts during the
// window counts from zero; one that ends during it is left out (an idle tree keeps its
// processes, so that loses nothing at the screens measured).
import { readFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { processTree } from './bench_memory.mjs';
import { sleep } from '../frontend/e2e/support/host.mjs';

let ticksPerSecond = null;

function clockTicks() {
  if (ticksPerSecond === null) {
    try {
      ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());
    } catch {
      ticksPerSecond = 100;
    }
    if (!(ticksPerSecond > 0)) ticksPerSecond = 100;
  }
  return ticksPerSecond;
}

/** utime + stime of one process in ticks, with its start time to tell reused ids apart. */
function cpuTicks(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    // Fields after the name: state is [0]; utime [11], stime [12]; starttime [19].
    return {
      ticks: Number(fields[11]) + Number(fields[12]),
      started: fields[19],
    };
  } catch {
    return null;
  }
}

function snapshot(rootPid) {
  const readings = new Map();
  for (const pid of processTree(rootPid)) {
    const r = cpuTicks(pid);
    if (r) readings.set(pid, r);
  }
  return readings;
}

/**
 * Share of one core (per cent) that the tree under `rootPid` used over `ms` milliseconds,
 * with the process that used most: { cpuPct, busiest: { pid, cpuPct } }.
 */
export async function treeCpu(rootPid, ms = 10000) {
  const before = snapshot(rootPid);
  const t0 = performance.now();
  await sleep(ms);
  const after = snapshot(rootPid);
  const seconds = (performance.now() - t0) / 1000;
  const hz = clockTicks();
  let total = 0;
  let busiest = null;
  for (const [pid, end] of after) {
    const start = before.get(pid);
    const used = start && start.started === end.started ? end.ticks - start.ticks : end.ticks;
    total += used;
    const pct = (100 * used) / hz / seconds;
    if (!busiest || pct > busiest.cpuPct) busiest = { pid, cpuPct: pct };
  }
  return {
    cpuPct: (100 * total) / hz / seconds,
    busiest,
    processes: after.size,
  };
}
