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

// A test control that answers some requests before their route does (a refusal the next call
// gets, say). A gate answers { status, body } for a request it takes, else null.
export function addRequestGate(state, gate) {
  state.requestGates ??= [];
  state.requestGates.push(gate);
}

export function gateAnswer(state, request) {
  for (const gate of state.requestGates ?? []) {
    const answer = gate(request);
    if (answer) return answer;
  }
  return null;
}
