// The Google and Steam sign-in pages of the API host. A stand-in "provider"
// asks which account to use, then answers the app: to the popup's opener by a
// window message (plain browser) or through a "brivan://auth/callback" link
// (desktop). A new account gets a profile token bound to what the provider
// said, so registration never trusts an address sent by the client.
import { authState, consumeFlow, issueProfileToken, issueSession, startFlow } from '../lib/auth-state.mjs';
import { openerOriginOf } from '../lib/platforms.mjs';
import { findUserBy, findUserByEmail, isValidEmail } from '../lib/users.mjs';

const PROVIDERS = {
  google: {
    title: 'Sign in with Google',
    field: 'Google account email',
    type: 'email',
    start: '/api/v1/auth/google/start',
  },
  steam: { title: 'Sign in through Steam', field: 'Steam account name', type: 'text', start: '/api/v1/auth/steam' },
};

const escapeHtml = (text) =>
  String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

// JSON inside a script element: nothing in it can close the element.
const scriptJson = (value) => JSON.stringify(value).replace(/</g, '\\u003c');

function page(title, body) {
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>${escapeHtml(title)}</title>
<style>body{font-family:sans-serif;background:#15171c;color:#eee;display:grid;place-items:center;min-height:90vh}
form,section{background:#22252d;padding:24px;border-radius:12px;display:grid;gap:12px;min-width:280px}
input,button{font:inherit;padding:8px;border-radius:6px;border:1px solid #444}</style></head>
<body>${body}</body></html>`;
}

function callbackLink(result) {
  const query =
    result.type === 'brivan-oauth'
      ? new URLSearchParams({ token: result.accessToken, refresh: result.refreshToken })
      : new URLSearchParams({
          type: 'profile',
          oauth_profile_token: result.oauthProfileToken,
          email: result.email,
          provider: result.provider,
        });
  return `brivan://auth/callback?${query}`;
}

function resultPage(result, openerOrigin) {
  const link = callbackLink(result);
  return page(
    'Signed in',
    `<section><h1>You can return to Brivan</h1><p><a id="open-app" href="${escapeHtml(link)}">Open Brivan</a></p></section>
<script>
(() => {
  const result = ${scriptJson(result)};
  const openerOrigin = ${scriptJson(openerOrigin)};
  if (window.opener && openerOrigin) {
    window.opener.postMessage(result, openerOrigin);
  } else {
    location.href = ${scriptJson(link)};
  }
})();
</script>`,
  );
}

export default async function oauth(app, { state }) {
  const store = authState(state);

  for (const [provider, info] of Object.entries(PROVIDERS)) {
    app.get(info.start, async (request, reply) => {
      const flow = startFlow(store, provider, openerOriginOf(request));
      reply.type('text/html').header('Cache-Control', 'no-store');
      return page(
        info.title,
        `<form method="get" action="/api/v1/auth/${provider}/finish">
  <h1>${escapeHtml(info.title)}</h1>
  <input type="hidden" name="flow" value="${escapeHtml(flow)}">
  <label>${escapeHtml(info.field)} <input name="account" type="${info.type}" required></label>
  <button type="submit">Continue</button>
</form>`,
      );
    });

    app.get(`/api/v1/auth/${provider}/finish`, async (request, reply) => {
      reply.type('text/html').header('Cache-Control', 'no-store');
      const flow = consumeFlow(store, provider, request.query.flow);
      const account = String(request.query.account ?? '').trim();
      if (!flow || account === '' || (provider === 'google' && !isValidEmail(account))) {
        return reply
          .code(400)
          .send(page('Sign-in failed', '<section><h1>Sign-in failed</h1><p>Start again from Brivan.</p></section>'));
      }
      // The provider's id of the account: the address for Google, a derived id for Steam.
      const providerId = `${provider}-${account.toLowerCase()}`;
      const field = provider === 'google' ? 'googleId' : 'steamId';
      let user = findUserBy(state, field, providerId);
      if (!user && provider === 'google') {
        user = findUserByEmail(state, account);
        if (user) user.googleId = providerId;
      }
      let result;
      if (user) {
        const { tokens } = issueSession(store, user.id, {
          deviceInfo: request.headers['user-agent'],
          ipAddress: request.ip,
        });
        result = { type: 'brivan-oauth', accessToken: tokens.accessToken, refreshToken: tokens.refreshToken };
      } else {
        const email = provider === 'google' ? account.toLowerCase() : '';
        result = {
          type: 'brivan-oauth-profile',
          oauthProfileToken: issueProfileToken(store, { provider, email, providerId }),
          email,
          provider,
        };
      }
      return resultPage(result, flow.openerOrigin);
    });
  }
}
