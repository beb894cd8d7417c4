/** The reactions offered on a message's hover bar, in this order. */
export const QUICK_REACTIONS = ['👍', '❤️', '😂', '🎮', '🔥', '👎'] as const;
