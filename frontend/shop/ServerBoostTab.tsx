import { Placeholder } from '../shell/ui/Placeholder';

/** Stands in for the server's boost tab until boosts are built. */
export function ServerBoostTab({ serverId }: { serverId: string }) {
  return (
    <div data-server-id={serverId}>
      <Placeholder name="ServerBoostTab" />
    </div>
  );
}
