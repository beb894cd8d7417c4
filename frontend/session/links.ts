/** What a "brivan://auth/callback" link or the callback page carries. */
export type SignInResult =
  | { kind: 'tokens'; accessToken: string; refreshToken: string }
  | { kind: 'profile'; profileToken: string; email: string; provider: string };

const AUTH_CALLBACK = 'brivan://auth/callback';
const INVITE_PREFIX = 'brivan://invite/';

/**
 * A profile to finish signing up with, or the two tokens under the given names (the link and
 * the callback page name them differently), or null when neither is whole.
 */
function readSignIn(
  query: URLSearchParams,
  accessKey: string,
  refreshKey: string,
): SignInResult | null {
  if (query.get('type') === 'profile') {
    const profileToken = query.get('oauth_profile_token');
    if (!profileToken) return null;
    return {
      kind: 'profile',
      profileToken,
      email: query.get('email') ?? '',
      provider: query.get('provider') ?? '',
    };
  }
  const accessToken = query.get(accessKey);
  const refreshToken = query.get(refreshKey);
  return accessToken && refreshToken ? { kind: 'tokens', accessToken, refreshToken } : null;
}

/** The sign-in result of a "brivan://auth/callback?..." link, or null. */
export function parseAuthCallback(url: string): SignInResult | null {
  if (typeof url !== 'string' || !url.startsWith(`${AUTH_CALLBACK}?`)) return null;
  let query: URLSearchParams;
  try {
    query = new URLSearchParams(url.slice(AUTH_CALLBACK.length + 1));
  } catch {
    return null;
  }
  return readSignIn(query, 'token', 'refresh');
}

/** The invite code of a "brivan://invite/<code>" link (6 to 10 letters or digits), or null. */
export function parseInviteLink(url: string): string | null {
  if (typeof url !== 'string' || !url.startsWith(INVITE_PREFIX)) return null;
  // Characters after the code are ignored.
  const match = /^[A-Za-z0-9]{6,10}/.exec(url.slice(INVITE_PREFIX.length));
  return match ? match[0] : null;
}

/** The sign-in result of the callback page's fragment (without its "#"), or null. */
export function parseCallbackFragment(fragment: string): SignInResult | null {
  return readSignIn(new URLSearchParams(fragment), 'access_token', 'refresh_token');
}
