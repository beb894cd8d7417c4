// In-memory state of the stand-in. Seeded with demo users on every start.
//
// The demo world a newcomer signs in to: these accounts, and what each area seeds
// for them beside its own state (servers.mjs: a server both share, beside two of
// mira's alone; friends.mjs: their friendship; dms.mjs: their conversation). An area that is added seeds the demo accounts' share of it in its
// own seed, so that signing in as either shows it at once.
export const DEMO_USERS = [
  { id: 'u-demo', username: 'demo', email: 'demo@brivan.test', displayName: 'Demo', password: 'Demo1234!' },
  { id: 'u-mira', username: 'mira', email: 'mira@brivan.test', displayName: 'Mira', password: 'Mira1234!' },
];

/** When the seeded accounts joined: a plausible day, so that profiles read "Member Since" it. */
export const SEEDED_SINCE = '2024-01-20T10:00:00.000Z';

/** The one line that names the demo accounts, for the README and scripts/run. */
export const demoAccountsLine = () =>
  `Demo accounts of the stand-in: ${DEMO_USERS.map((u) => `${u.email} / ${u.password}`).join(', ')}`;

export function createState() {
  const users = new Map(DEMO_USERS.map((u) => [u.id, { ...u }]));
  return { users };
}
