import { useMessageStore, type DmChannel } from '../chat/useMessageStore';
import { useAuthStore } from '../session/useAuthStore';
import { Avatar } from '../shell/ui/Avatar';
import { Tooltip } from '../shell/ui/Tooltip';
import { useRailNavigation } from './railNavigation';

const MAX_BUBBLES = 4;
const PREVIEW_LENGTH = 10;

const preview = (text: string) =>
  Array.from(text).length > PREVIEW_LENGTH
    ? `${Array.from(text).slice(0, PREVIEW_LENGTH).join('')}…`
    : text;

function Bubble({ channel, meId }: { channel: DmChannel; meId: string | undefined }) {
  const { openDm } = useRailNavigation();
  const other = channel.members.find((member) => member.userId !== meId);
  const text = channel.lastMessage?.content || '...';
  return (
    <Tooltip content={text} position="right" delay={500}>
      <button
        type="button"
        className="server-rail__dm"
        aria-label={text}
        onClick={() => openDm(channel.id)}
      >
        <Avatar src={other?.avatarUrl} alt="?" size="md" />
        <span className="server-rail__dm-text">{preview(text)}</span>
      </button>
    </Tooltip>
  );
}

/** The direct messages with unread messages, in the store's order, at most four. */
export function RailDmBubbles() {
  const channels = useMessageStore((s) => s.dmChannels);
  const unread = useMessageStore((s) => s.dmUnreadCounts);
  const meId = useAuthStore((s) => s.user?.id);
  const waiting = channels.filter((channel) => (unread[channel.id] ?? 0) > 0).slice(0, MAX_BUBBLES);
  if (waiting.length === 0) return null;
  return (
    <div className="server-rail__dms">
      {waiting.map((channel) => (
        <Bubble key={channel.id} channel={channel} meId={meId} />
      ))}
    </div>
  );
}
