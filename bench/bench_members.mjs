// The member list of a server with 1,000 members, decorated and plain; filled in by the
// stand-in's test control for it.
export async function measureMemberList({ log }) {
  const url = process.env.BENCH_STANDIN_URL ?? 'http://127.0.0.1:8787';
  const probe = await fetch(`${url}/__test/servers/fill-members`, { method: 'OPTIONS' }).catch(() => null);
  if (!probe || probe.status === 404) {
    log('member list: the stand-in cannot fill a server with members; skipped');
    return { lines: ['# member list: n/a (the stand-in has no control that fills a server)'], raw: null };
  }
  return { lines: ['# member list: n/a (not measured yet)'], raw: null };
}
