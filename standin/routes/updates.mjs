// The update service: the check the app's updater makes and the installer it
// downloads. By default there is no update (204). Tests choose what the check
// answers and how the installer is served through /__test/updates/...
import { Readable } from 'node:stream';

const ARCH = { x64: 'x86_64', arm64: 'arm64', ia32: 'i386' };
// How long a "silent" check keeps its connection without answering.
const SILENT_MS = 20000;

function initialState() {
  return {
    // "none" | "update" | "malformed" | "unreachable" | "silent" (the connection stays open
    // without an answer for a while, then drops) | an HTTP status number, or a list of them
    // answered in turn (the last one stays)
    check: 'none',
    // "sized" (with Content-Length) | "unsized" (chunked) | "slow" (chunked and paced) |
    // "fail" (500) | "unreachable"
    download: 'sized',
    release: null, // { version, notes, publishedAt, os, arch, installer: Buffer, minisig, size }
    counts: { checks: 0, downloads: 0 },
    // How each "silent" check ended, in order: "held" while it lasts, then "abandoned"
    // when the caller closed the connection first, "dropped" when the stand-in did
    silent: [],
  };
}

/** The release description for `release`, its installer served from `origin`. */
export function releaseDescription(release, origin) {
  const installer = {
    os: release.os,
    arch: release.arch,
    url: `${origin}/api/v1/updates/installers/${encodeURIComponent(`brivan-${release.version}`)}`,
  };
  if (release.size !== undefined) installer.size = release.size;
  if (release.minisig !== undefined) installer.minisig = release.minisig;
  const description = {
    schema: 'brivan-release/1',
    version: release.version,
    installers: [installer],
  };
  if (release.notes !== undefined) description.notes = release.notes;
  if (release.publishedAt !== undefined) description.publishedAt = release.publishedAt;
  return description;
}

// Splits the installer into a few pieces so that progress comes in several chunks.
function pieces(bytes, count = 4) {
  const size = Math.max(1, Math.ceil(bytes.length / count));
  const out = [];
  for (let i = 0; i < bytes.length; i += size) out.push(bytes.subarray(i, i + size));
  return out;
}

// The same pieces with a pause after each, so a download stays running for a while.
async function* slowly(chunks, pauseMs = 250) {
  for (const chunk of chunks) {
    yield chunk;
    await new Promise((resolve) => setTimeout(resolve, pauseMs));
  }
}

export default async function updates(app, { state }) {
  state.updates = initialState();

  app.get('/api/v1/updates/check', async (request, reply) => {
    const u = state.updates;
    u.counts.checks += 1;
    const answer = Array.isArray(u.check)
      ? u.check.length > 1
        ? u.check.shift()
        : u.check[0]
      : u.check;
    if (answer === 'unreachable') {
      request.raw.socket.destroy();
      return reply;
    }
    if (answer === 'silent') {
      const ends = u.silent;
      const index = ends.push('held') - 1;
      const socket = request.raw.socket;
      await new Promise((resolve) => {
        const end = (how) => {
          if (ends[index] === 'held') ends[index] = how;
          resolve();
        };
        const timer = setTimeout(() => end('dropped'), SILENT_MS).unref();
        socket.once('close', () => {
          clearTimeout(timer);
          end('abandoned');
        });
      });
      socket.destroy();
      return reply;
    }
    if (typeof answer === 'number') {
      return reply.code(answer).send({ message: 'update service failure' });
    }
    if (answer === 'malformed') {
      return reply.type('application/json').send('{"schema": "brivan-release/1", "version": ');
    }
    if (answer !== 'update' || !u.release) return reply.code(204).send();
    return releaseDescription(u.release, `http://${request.headers.host}`);
  });

  app.get('/api/v1/updates/installers/:name', async (request, reply) => {
    const u = state.updates;
    u.counts.downloads += 1;
    if (!u.release || request.params.name !== `brivan-${u.release.version}`) {
      return reply.code(404).send({ message: 'no such installer' });
    }
    if (u.download === 'unreachable') {
      request.raw.socket.destroy();
      return reply;
    }
    if (u.download === 'fail') return reply.code(500).send({ message: 'installer unavailable' });
    reply.type('application/octet-stream');
    if (u.download === 'unsized') return reply.send(Readable.from(pieces(u.release.installer)));
    if (u.download === 'slow') return reply.send(Readable.from(slowly(pieces(u.release.installer))));
    return reply.send(u.release.installer);
  });

  // --- test controls --------------------------------------------------------

  // { version, notes?, publishedAt?, os?, arch?, installer (base64), minisig?, size? }
  app.post('/__test/updates/release', { bodyLimit: 64 * 1024 * 1024 }, async (request) => {
    const body = request.body ?? {};
    const installer = Buffer.from(body.installer ?? '', 'base64');
    state.updates.release = {
      version: String(body.version),
      notes: body.notes,
      publishedAt: body.publishedAt,
      os: body.os ?? 'linux',
      arch: body.arch ?? ARCH[process.arch] ?? process.arch,
      installer,
      minisig: body.minisig,
      size: body.size === null ? undefined : (body.size ?? installer.length),
    };
    if (!Array.isArray(state.updates.check)) state.updates.check = 'update';
    return { ok: true };
  });

  // { check?, download? }
  app.post('/__test/updates/mode', async (request) => {
    const { check, download } = request.body ?? {};
    if (check !== undefined) state.updates.check = check;
    if (download !== undefined) state.updates.download = download;
    return { check: state.updates.check, download: state.updates.download };
  });

  app.get('/__test/updates/counts', async () => state.updates.counts);
  app.get('/__test/updates/silent', async () => state.updates.silent);

  app.post('/__test/updates/reset', async () => {
    state.updates = initialState();
    return { ok: true };
  });
}
