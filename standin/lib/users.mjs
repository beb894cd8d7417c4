// User records as the API answers them (GET /auth/me), in the API's field order.
const COSMETIC_SLOTS = ['AvatarDecoration', 'ProfileEffect', 'NamePlate', 'NameColor', 'ProfileBanner', 'ChatBubble'];

export function publicUser(user) {
  const record = {
    id: user.id,
    email: user.email,
    username: user.username,
    displayName: user.displayName ?? null,
    avatarUrl: user.avatarUrl ?? null,
    bio: user.bio ?? null,
    status: user.status ?? 'ONLINE',
    customStatus: user.customStatus ?? null,
    bannerColor: user.bannerColor ?? null,
    behaviorScore: user.behaviorScore ?? 100,
    locale: user.locale ?? null,
    steamId: user.steamId ?? null,
    googleId: user.googleId ?? null,
    hasPassword: user.hasPassword ?? true,
    needsSetup: user.needsSetup ?? false,
  };
  for (const slot of [...COSMETIC_SLOTS, 'Theme']) record[`active${slot}Id`] = user[`active${slot}Id`] ?? null;
  for (const slot of COSMETIC_SLOTS) record[`active${slot}`] = user[`active${slot}`] ?? null;
  return record;
}

// The short record that sign-in and registration answer with.
export function signInUser(user) {
  const { id, email, username, displayName, avatarUrl } = publicUser(user);
  return { id, email, username, displayName, avatarUrl };
}

export const normaliseEmail = (email) =>
  String(email ?? '')
    .trim()
    .toLowerCase();

export function findUserByEmail(state, email) {
  const wanted = normaliseEmail(email);
  for (const user of state.users.values()) if (normaliseEmail(user.email) === wanted) return user;
  return undefined;
}

export function findUserByUsername(state, username) {
  const wanted = String(username ?? '').toLowerCase();
  for (const user of state.users.values()) if (user.username.toLowerCase() === wanted) return user;
  return undefined;
}

export function findUserBy(state, field, value) {
  if (!value) return undefined;
  for (const user of state.users.values()) if (user[field] === value) return user;
  return undefined;
}

// The rules the client shows; the server holds to the same ones.
export const isValidEmail = (value) => typeof value === 'string' && /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(value);
export const isValidUsername = (value) => typeof value === 'string' && /^[A-Za-z0-9_]{3,32}$/.test(value);
export const isValidPassword = (value) =>
  typeof value === 'string' && value.length >= 8 && /[A-Z]/.test(value) && /[0-9]/.test(value);
