// Memory of a whole process tree, read from /proc.
//
// PSS divides every shared page among all the processes that map it, on the whole machine.
// When other instances of a browser engine run beside the measured one (another test, a
// browser), they share its code pages and lower its PSS. As root, the page frames are read
// from /proc/<pid>/pagemap and /proc/kpagecount, and the shares held by those other engine
// processes are given back to the measured tree: the figure it would have on its own.
// Without root, the sum of /proc/<pid>/smaps_rollup is used as it is.
import { closeSync, openSync, readFileSync, readSync, readdirSync } from 'node:fs';

const PAGE = 4096;
// Files that only a browser engine maps: a process mapping one is an engine process.
const ENGINE_FILES = ['/usr/lib/chromium/chromium', 'libQt6WebEngineCore.so'];

function parentOf(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    // The command name may hold spaces and parentheses: the fields after it follow the last ")".
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(fields[1]);
  } catch {
    return null;
  }
}

function allPids() {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map(Number);
}

/** The pid and every living descendant of it. */
export function processTree(rootPid) {
  const children = new Map();
  for (const pid of allPids()) {
    const ppid = parentOf(pid);
    if (ppid === null) continue;
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(pid);
  }
  const tree = [];
  const queue = [rootPid];
  while (queue.length > 0) {
    const pid = queue.shift();
    tree.push(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return tree;
}

function commandLine(pid) {
  try {
    // Chromium rewrites the command lines of its children into one space-separated string.
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/).filter(Boolean);
  } catch {
    return [];
  }
}

/** The engine's own name for a process type ("GPU", "network.mojom.NetworkService") in the form used here. */
export function roleName(type) {
  if (type === 'browser') return 'main';
  if (type === 'GPU') return 'gpu-process';
  if (type.includes('.mojom.')) return `utility:${type.split('.').pop()}`;
  return type;
}

/** A short name for what a process does, from its command line: "main", "renderer", "zygote", ... */
export function processRole(pid, rootPid) {
  const argv = commandLine(pid);
  const type = argv.find((a) => a.startsWith('--type='))?.slice('--type='.length);
  if (!type) {
    if (pid === rootPid) return 'main';
    return argv[0]?.split('/').pop() ?? '?';
  }
  if (type === 'utility') {
    const sub = argv
      .find((a) => a.startsWith('--utility-sub-type='))
      ?.slice('--utility-sub-type='.length);
    return `utility:${sub?.split('.').pop() ?? '?'}`;
  }
  return type;
}

function rollup(pid) {
  let text;
  try {
    text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  } catch {
    return null;
  }
  const kb = (key) => Number(new RegExp(`^${key}:\\s+(\\d+) kB`, 'm').exec(text)?.[1] ?? 0);
  return { pssKb: kb('Pss'), rssKb: kb('Rss') };
}

/** Processes outside `tree` that map a browser engine. */
export function foreignEnginePids(tree) {
  const inside = new Set(tree);
  return allPids().filter((pid) => {
    if (inside.has(pid) || pid === process.pid) return false;
    try {
      const maps = readFileSync(`/proc/${pid}/maps`, 'utf8');
      return ENGINE_FILES.some((file) => maps.includes(file));
    } catch {
      return false;
    }
  });
}

// Address ranges of a process that hold resident pages.
function residentRanges(pid) {
  const ranges = [];
  let current = null;
  for (const line of readFileSync(`/proc/${pid}/smaps`, 'utf8').split('\n')) {
    const range = /^([0-9a-f]+)-([0-9a-f]+) /.exec(line);
    if (range) {
      current = { start: parseInt(range[1], 16), end: parseInt(range[2], 16) };
      continue;
    }
    const rss = /^Rss:\s+(\d+)/.exec(line);
    if (rss && current && Number(rss[1]) > 0) ranges.push(current);
  }
  return ranges;
}

// Page frame → how many times the process maps it. Frame numbers read as 0 without root.
function pageFrames(pid) {
  const frames = new Map();
  const fd = openSync(`/proc/${pid}/pagemap`, 'r');
  try {
    for (const { start, end } of residentRanges(pid)) {
      const pages = (end - start) / PAGE;
      const buffer = Buffer.alloc(pages * 8);
      readSync(fd, buffer, 0, buffer.length, (start / PAGE) * 8);
      const words = new Uint32Array(buffer.buffer, buffer.byteOffset, pages * 2);
      for (let i = 0; i < pages; i++) {
        const high = words[2 * i + 1];
        if (!(high & 0x80000000)) continue; // not present
        const frame = words[2 * i] + (high & 0x7fffff) * 0x100000000;
        if (frame !== 0) frames.set(frame, (frames.get(frame) ?? 0) + 1);
      }
    }
  } finally {
    closeSync(fd);
  }
  return frames;
}

// Frame → number of mappings of it on the whole machine.
function mapCounts(frames) {
  const counts = new Map();
  const sorted = [...frames].sort((a, b) => a - b);
  const span = 1024;
  const buffer = Buffer.alloc(span * 8);
  const fd = openSync('/proc/kpagecount', 'r');
  try {
    for (let i = 0; i < sorted.length;) {
      const first = sorted[i];
      readSync(fd, buffer, 0, buffer.length, first * 8);
      for (; i < sorted.length && sorted[i] < first + span; i++) {
        counts.set(sorted[i], Number(buffer.readBigUInt64LE((sorted[i] - first) * 8)));
      }
    }
  } finally {
    closeSync(fd);
  }
  return counts;
}

// PSS (MiB) of each process with the shares of `foreign` processes given back; null without root.
function ownPss(pids, foreign) {
  if (process.getuid?.() !== 0) return null;
  try {
    const perProcess = new Map(pids.map((pid) => [pid, pageFrames(pid)]));
    const inTree = new Map();
    for (const frames of perProcess.values()) {
      for (const [frame, n] of frames) inTree.set(frame, (inTree.get(frame) ?? 0) + n);
    }
    const outside = new Map();
    for (const pid of foreign) {
      try {
        for (const [frame, n] of pageFrames(pid)) {
          if (inTree.has(frame)) outside.set(frame, (outside.get(frame) ?? 0) + n);
        }
      } catch {
        /* it ended meanwhile */
      }
    }
    const counts = mapCounts(inTree.keys());
    const result = new Map();
    for (const [pid, frames] of perProcess) {
      let pages = 0;
      for (const [frame, n] of frames) {
        const mapped = counts.get(frame) ?? 0;
        if (mapped === 0) continue; // the shared zero page, which PSS leaves out too
        pages += n / Math.max(mapped - (outside.get(frame) ?? 0), inTree.get(frame));
      }
      result.set(pid, (pages * PAGE) / 1024 / 1024);
    }
    return result;
  } catch {
    return null;
  }
}

/**
 * PSS and RSS of the tree under rootPid, in MiB, with one row per process. knownRoles
 * (pid → role) names the processes a zygote forked, whose command lines still say "zygote".
 * `pssMb` is the tree's own PSS (see above) where it can be read, else `rollupPssMb`.
 */
export function treeMemory(rootPid, knownRoles = new Map()) {
  const tree = processTree(rootPid);
  const foreign = foreignEnginePids(tree);
  const own = ownPss(tree, foreign);
  const processes = [];
  for (const pid of tree) {
    const m = rollup(pid);
    if (!m) continue;
    const role = knownRoles.get(pid) ?? processRole(pid, rootPid);
    const rollupPssMb = m.pssKb / 1024;
    const pssMb = own?.get(pid) ?? rollupPssMb;
    processes.push({ pid, role, pssMb, rollupPssMb, rssMb: m.rssKb / 1024 });
  }
  const sum = (key) => processes.reduce((total, p) => total + p[key], 0);
  return {
    pssMb: sum('pssMb'),
    rollupPssMb: sum('rollupPssMb'),
    rssMb: sum('rssMb'),
    ownPss: own !== null,
    foreignEngineProcesses: foreign.length,
    processes,
  };
}
