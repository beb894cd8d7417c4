export function useServers(): void {}
