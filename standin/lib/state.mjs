// In-memory state of the stand-in. Seeded with demo users on every start.
export const DEMO_USERS = [
  { id: 'u-demo', username: 'demo', email: 'demo@brivan.test', displayName: 'Demo', password: 'Demo1234!' },
  { id: 'u-mira', username: 'mira', email: 'mira@brivan.test', displayName: 'Mira', password: 'Mira1234!' },
];

export function createState() {
  const users = new Map(DEMO_USERS.map((u) => [u.id, { ...u }]));
  return { users };
}
