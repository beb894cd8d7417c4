import { Placeholder } from '../shell/ui/Placeholder';
import { useServerStore } from './useServerStore';

/** Shows a text channel full size, as a card's expand button does. */
function expand(channelId: string): void {
  const servers = useServerStore.getState();
  servers.setActiveChannel(channelId);
  servers.setExpandedChatMode(true);
}

/**
 * Stands in for the card dashboard until it is built: the server's text and announcement
 * channels, each opened full size by its expand button or a double click.
 */
export function ServerDashboard() {
  const channels = useServerStore((s) => s.channels);
  const textChannels = channels.filter((c) => c.type === 'TEXT' || c.type === 'ANNOUNCEMENT');
  return (
    <>
      <Placeholder name="ServerDashboard" />
      <ul className="dashboard-channels" aria-label="Channels">
        {textChannels.map((channel) => (
          <li
            key={channel.id}
            className="dashboard-channels__card"
            onDoubleClick={() => expand(channel.id)}
          >
            <span># {channel.name}</span>
            <button
              type="button"
              title="Büyüt"
              aria-label={`Büyüt ${channel.name}`}
              onClick={() => expand(channel.id)}
            >
              ⤢
            </button>
          </li>
        ))}
      </ul>
    </>
  );
}
