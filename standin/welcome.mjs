// Prints what a newcomer needs on the local run: the demo accounts to sign in
// with and the address of the outbox that shows the one-time codes.
//   node standin/welcome.mjs http://127.0.0.1:8787
import { demoAccountsLine } from './lib/state.mjs';

const base = (process.argv[2] ?? 'http://127.0.0.1:8787').replace(/\/+$/, '');
process.stdout.write(`${demoAccountsLine()}\n`);
process.stdout.write(`One-time codes (registration, password reset) show in the stand-in's outbox: ${base}/outbox\n`);
