// The development outbox: a page listing the e-mails the stand-in would have sent
// (one-time codes), the latest per address, newest first. Answers only requests
// from this machine that name it by a loopback address, and only while the test
// routes are on; nothing of it is logged.
import { latestMail } from '../lib/outbox.mjs';
import { testRoutesEnabled } from '../lib/testing.mjs';

const LOOPBACK_PEERS = new Set(['127.0.0.1', '::1', '::ffff:127.0.0.1']);
// A host name other than these would be a page of another site that resolves to
// this machine: it gets nothing.
const LOOPBACK_HOSTS = new Set(['127.0.0.1', 'localhost', '[::1]']);

const escapeHtml = (text) =>
  String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

function fromThisMachine(request) {
  const host = String(request.headers.host ?? '').replace(/:\d+$/, '');
  return LOOPBACK_PEERS.has(request.socket.remoteAddress) && LOOPBACK_HOSTS.has(host.toLowerCase());
}

function page(groups) {
  const sections = groups.map(
    ({ address, messages }) => `<section>
<h2>${escapeHtml(address)}</h2>
<table>
<thead><tr><th>Sent (UTC)</th><th>Subject</th><th>Code</th></tr></thead>
<tbody>
${messages
  .map(
    (m) =>
      `<tr><td><time datetime="${m.sentAt}">${m.sentAt.slice(0, 19).replace('T', ' ')}</time></td><td>${escapeHtml(m.subject)}</td><td><code>${escapeHtml(m.code)}</code></td></tr>`,
  )
  .join('\n')}
</tbody>
</table>
</section>`,
  );
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Stand-in outbox</title>
<style>
body { font: 15px/1.5 system-ui, sans-serif; margin: 2rem auto; max-width: 46rem; padding: 0 1rem; color: #1d1f24; }
table { border-collapse: collapse; width: 100%; margin-bottom: 1.5rem; table-layout: fixed; }
th:first-child { width: 11rem; }
th:last-child { width: 8rem; }
th, td { text-align: left; padding: 0.35rem 0.75rem 0.35rem 0; border-bottom: 1px solid #dde0e6; }
code { font-size: 1.2rem; letter-spacing: 0.15em; }
h2 { font-size: 1.05rem; margin: 1.5rem 0 0.25rem; }
</style>
</head>
<body>
<h1>Stand-in outbox</h1>
<p>The e-mails the local stand-in would have sent, newest first. Reload the page after asking for a code.</p>
${sections.length > 0 ? sections.join('\n') : '<p>No e-mail has been sent yet.</p>'}
</body>
</html>
`;
}

export default async function outbox(app, { state }) {
  if (!testRoutesEnabled()) return;
  app.get('/outbox', async (request, reply) => {
    if (!fromThisMachine(request)) return reply.code(404).send({ message: 'Not found' });
    reply
      .header('Cache-Control', 'no-store')
      .header('Content-Security-Policy', "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'")
      .header('Referrer-Policy', 'no-referrer')
      .header('X-Content-Type-Options', 'nosniff')
      .type('text/html; charset=utf-8');
    return page(latestMail(state));
  });
}
