import { resolveCdnUrl } from '../../shell/media/resolveCdnUrl';
import { memberDisplayName } from '../types';
import { useServerStore } from '../useServerStore';

const SHOWN = 5;

/** The first five members who are not offline (idle, busy and in game count), then "+N". */
export function HeaderOnlineMembers() {
  const members = useServerStore((s) => s.members);
  const online = members.filter((m) => !!m.user && m.user.status !== 'OFFLINE');
  if (online.length === 0) return null;
  return (
    <div className="server-header__online" aria-label="Online">
      {online.slice(0, SHOWN).map((member) => {
        const name = memberDisplayName(member);
        const avatar = resolveCdnUrl(member.user?.avatarUrl);
        return (
          <span key={member.id} className="server-header__avatar" title={name}>
            {avatar ? (
              <img src={avatar} alt={name} />
            ) : (
              <span aria-label={name}>{Array.from(name)[0]}</span>
            )}
          </span>
        );
      })}
      {online.length > SHOWN && (
        <span className="server-header__more">+{online.length - SHOWN}</span>
      )}
    </div>
  );
}
