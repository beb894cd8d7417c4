// In-memory state of the stand-in. Seeded with demo users on every start.
//
// The demo world a newcomer signs in to: these accounts, and what each area seeds
// for them beside its own state (servers.mjs: both are members of every seeded
// server). An area that is added seeds the demo accounts' share of it the same
// way, from DEMO_USER_IDS, so that signing in as either shows it at once.
export const DEMO_USERS = [
  { id: 'u-demo', username: 'demo', email: 'demo@brivan.test', displayName: 'Demo', password: 'Demo1234!' },
  { id: 'u-mira', username: 'mira', email: 'mira@brivan.test', displayName: 'Mira', password: 'Mira1234!' },
];

export const DEMO_USER_IDS = DEMO_USERS.map((u) => u.id);

/** The one line that names the demo accounts, for the README and scripts/run. */
export const demoAccountsLine = () =>
  `Demo accounts of the stand-in: ${DEMO_USERS.map((u) => `${u.email} / ${u.password}`).join(', ')}`;

export function createState() {
  const users = new Map(DEMO_USERS.map((u) => [u.id, { ...u }]));
  return { users };
}
