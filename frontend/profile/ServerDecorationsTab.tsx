import { Placeholder } from '../shell/ui/Placeholder';

/** Stands in for the server's decoration settings until they are built. */
export function ServerDecorationsTab({ serverId }: { serverId: string }) {
  return (
    <div data-server-id={serverId}>
      <Placeholder name="ServerDecorationsTab" />
    </div>
  );
}
