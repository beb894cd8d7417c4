export function useDeepLinks(): void {}
