// The account-link pages of the API host (Steam, Spotify, YouTube Music): a stand-in
// "provider" form that links the account to the user whose access token the page
// was opened with, then tells the opener. Also the fixed statistics and
// achievements the platform routes answer.
import { randomUUID } from 'node:crypto';
import { isAllowedOrigin } from './app.mjs';
import { onReset } from './testing.mjs';

/** Path name of a link page → the platform key and what the form asks for. */
export const LINK_PLATFORMS = {
  steam: { platform: 'steam', name: 'Steam', field: 'Steam account name' },
  spotify: { platform: 'spotify', name: 'Spotify', field: 'Spotify account name' },
  'youtube-music': { platform: 'youtube_music', name: 'YouTube Music', field: 'Google account name' },
};

const FLOW_TTL_MS = 10 * 60_000;

export const escapeHtml = (text) =>
  String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

// JSON inside a script element: nothing in it can close the element.
const scriptJson = (value) => JSON.stringify(value).replace(/</g, '\\u003c');

export function linkPage(title, body) {
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>${escapeHtml(title)}</title>
<style>body{font-family:sans-serif;background:#15171c;color:#eee;display:grid;place-items:center;min-height:90vh}
form,section{background:#22252d;padding:24px;border-radius:12px;display:grid;gap:12px;min-width:280px}
input,button{font:inherit;padding:8px;border-radius:6px;border:1px solid #444}</style></head>
<body>${body}</body></html>`;
}

/** The page that ends a link: its title carries the sign, and it tells the opener at its origin. */
export function linkedPage(pathName, account, openerOrigin) {
  const message = { type: `brivan-${pathName}-linked` };
  return linkPage(
    `brivan-${pathName}-linked:${account}`,
    `<section><h1>${escapeHtml(LINK_PLATFORMS[pathName].name)} linked</h1><p>You can return to Brivan.</p></section>
<script>
(() => {
  const openerOrigin = ${scriptJson(openerOrigin)};
  if (window.opener && openerOrigin) window.opener.postMessage(${scriptJson(message)}, openerOrigin);
})();
</script>`,
  );
}

// The opener's origin, from the page that opened this one (a link page or a sign-in popup); only
// the app's own origins count.
export function openerOriginOf(request) {
  const referer = request.headers.referer;
  if (!referer) return null;
  try {
    const url = new URL(referer);
    const origin = `${url.protocol}//${url.host}`;
    return isAllowedOrigin(origin) ? origin : null;
  } catch {
    return null;
  }
}

/** One-time link flows: flow id → { userId, pathName, openerOrigin, expiresAt }. */
function flows(state) {
  if (!state.linkFlows) {
    state.linkFlows = new Map();
    onReset(state, () => state.linkFlows.clear());
  }
  return state.linkFlows;
}

export function startLinkFlow(state, fields, now = Date.now()) {
  const id = randomUUID();
  flows(state).set(id, { ...fields, expiresAt: now + FLOW_TTL_MS });
  return id;
}

export function takeLinkFlow(state, id, pathName, now = Date.now()) {
  const flow = typeof id === 'string' ? flows(state).get(id) : undefined;
  if (!flow) return null;
  flows(state).delete(id);
  return flow.pathName === pathName && now < flow.expiresAt ? flow : null;
}

/** What the platforms answer for a game's statistics and achievements. */
export const gameStats = (platform, gameId) => ({ platform, gameId, hoursPlayed: 90, matches: 120, wins: 64 });
export const gameAchievements = (platform, gameId) => ({
  platform,
  gameId,
  unlocked: 12,
  total: 40,
  recent: [{ id: 'first-win', name: 'First Win', unlockedAt: '2024-04-02T20:00:00.000Z' }],
});
