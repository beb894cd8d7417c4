import { useT } from '../../shell/i18n/useT';
import { Tooltip } from '../../shell/ui/Tooltip';
import { useServerStore } from '../useServerStore';
import { HeaderOnlineMembers } from './HeaderOnlineMembers';
import { ServerHeaderMenu, type ServerHeaderActions } from './ServerHeaderMenu';
import './channels.css';

export interface ServerHeaderProps extends ServerHeaderActions {
  search: string;
  onSearchChange: (text: string) => void;
}

/** The bar above the dashboard: name and topic, the owner's menu, search, who is online. */
export function ServerHeader({ search, onSearchChange, ...actions }: ServerHeaderProps) {
  const t = useT();
  const server = useServerStore((s) => s.servers.find((item) => item.id === s.activeServerId));
  const topic = useServerStore(
    (s) => s.channels.find((channel) => channel.id === s.activeChannelId)?.topic,
  );
  const toggleMemberList = useServerStore((s) => s.toggleMemberList);

  return (
    <header className="server-header">
      <div className="server-header__left">
        <h1 className="server-header__name">{server?.name || 'Server'}</h1>
        {topic && (
          <>
            <span className="server-header__divider">|</span>
            <Tooltip content={topic} position="bottom">
              <span className="server-header__topic">{topic}</span>
            </Tooltip>
          </>
        )}
        <ServerHeaderMenu {...actions} />
      </div>
      <div className="server-header__search">
        <input
          type="search"
          aria-label={t('common.search')}
          placeholder={t('common.search')}
          value={search}
          onChange={(e) => onSearchChange(e.target.value)}
        />
        {search && (
          <button type="button" aria-label="Clear" onClick={() => onSearchChange('')}>
            ×
          </button>
        )}
      </div>
      <div className="server-header__right">
        <HeaderOnlineMembers />
        <Tooltip content={t('memberList.toggle')}>
          <button
            type="button"
            className="server-header__members"
            aria-label={t('memberList.toggle')}
            onClick={toggleMemberList}
          >
            👥
          </button>
        </Tooltip>
      </div>
    </header>
  );
}
