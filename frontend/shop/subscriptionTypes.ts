import type * as v from 'valibot';
import type { planChangeResultSchema, subscriptionSchema } from './subscriptionRecords';

/** The answer of GET "/subscription/me". */
export type Subscription = v.InferOutput<typeof subscriptionSchema>;

export type PendingPlanChange = NonNullable<Subscription['pendingPlanChange']>;

/** The answer of a plan change. */
export type PlanChangeResult = v.InferOutput<typeof planChangeResultSchema>;
