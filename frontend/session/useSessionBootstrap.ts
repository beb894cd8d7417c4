export function useSessionBootstrap(): void {}
