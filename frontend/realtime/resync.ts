import { rejoinHeldRooms } from './rooms';

/** One area's part of the resync after a (re)connect. */
export type ResyncStep = () => unknown;

const steps = new Map<string, ResyncStep>();

/**
 * Adds an area's step to the resync after every connect; steps run in registration order, each
 * after the previous one has settled. Registering an area again replaces its step. Answers the
 * removal.
 */
export function registerResyncStep(area: string, step: ResyncStep): () => void {
  steps.set(area, step);
  return () => {
    if (steps.get(area) === step) steps.delete(area);
  };
}

/** The areas whose steps run after a connect, in order. */
export const resyncAreas = (): string[] => [...steps.keys()];

const swallow = async (step: ResyncStep) => {
  try {
    await step();
  } catch {
    /* each step on its own: the next still runs */
  }
};

/** Brings the rooms back after a (re)connect: every held channel room, then each area's step. */
export async function resyncAfterConnect(): Promise<void> {
  await swallow(rejoinHeldRooms);
  for (const step of [...steps.values()]) await swallow(step);
}
