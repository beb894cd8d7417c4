// Test support shared by every area of the stand-in: one list of reset steps.
// An area that keeps state registers how to put it back to its seeded start.
export function onReset(state, reset) {
  state.resetSteps ??= [];
  state.resetSteps.push(reset);
}

export function resetAll(state) {
  for (const reset of state.resetSteps ?? []) reset();
}

// Test-only routes answer unless the stand-in is started with them switched off.
export function testRoutesEnabled(env = process.env) {
  return env.BRIVAN_STANDIN_TEST_ROUTES !== '0';
}
